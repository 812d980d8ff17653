#pragma once
// Fades and locks a whole UI subtree: alpha multiplies down the tree; interactable and
// blocksRaycasts off at any enabled group above an element switch them off for it, up to and
// including a group that ignores its parent groups.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float alphaOf(const GameObject& object);
    static bool allowsInteraction(const GameObject& object);
    static bool allowsRaycasts(const GameObject& object);

    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool on) { interactable = on; }

    static void describe(Fields<CanvasGroup>& f) {
        f.field("alpha", &CanvasGroup::alpha)
            .field("interactable", &CanvasGroup::interactable)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
            .op("SetAlpha", &CanvasGroup::SetAlpha)
            .op("SetInteractable", &CanvasGroup::SetInteractable);
    }
};

}  // namespace canopy
