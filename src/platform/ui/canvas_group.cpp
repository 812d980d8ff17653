/*
 * Combines the canvas groups from an object upwards into one alpha or one yes or no, walking the
 * parents afresh on each call.
 */
#include "platform/ui/canvas_group.h"

namespace canopy {

namespace {
// Folds `step` over the enabled groups from the object upwards, stopping after a group that
// ignores its parents.
template <class T, class Step>
T foldGroups(const GameObject& object, T start, Step step) {
    T acc = start;
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->getComponents<CanvasGroup>()) {
            // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk.
            if (!g->enabled()) continue;
            acc = step(acc, *g);
            // The other groups on this same object still count; only the parents are cut off.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return acc;
}
}  // namespace

float CanvasGroup::alphaOf(const GameObject& object) {
    // Groups of 0.5 and 0.4 give 0.2; no group gives 1.
    return foldGroups(object, 1.0f, [](float a, const CanvasGroup& g) { return a * g.alpha; });
}

bool CanvasGroup::allowsInteraction(const GameObject& object) {
    return foldGroups(object, true,
                      [](bool a, const CanvasGroup& g) { return a && g.interactable; });
}

bool CanvasGroup::allowsRaycasts(const GameObject& object) {
    return foldGroups(object, true,
                      [](bool a, const CanvasGroup& g) { return a && g.blocksRaycasts; });
}

}  // namespace canopy
