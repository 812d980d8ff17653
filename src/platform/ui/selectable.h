#pragma once
// Base of UI controls the player operates (Button, Toggle, Slider): usable only while
// interactable, active and enabled, and not locked by a canvas group above.
#include "platform/component.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace canopy {

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;

    bool isInteractable() const {
        return interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(gameObject());
    }
    // Held down by a pointer that pressed it while usable.
    bool pressed() const { return pressed_; }
    RectTransform& rectTransform() { return rectTransformOf(gameObject()); }

    void SetInteractable(bool on) { interactable = on; }

    void pointerDown(const PointerData&) override { pressed_ = isInteractable(); }
    void pointerUp(const PointerData&) override { pressed_ = false; }

  protected:
    void awake() override { rectTransformOf(gameObject()); }
    void onDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace canopy
