/*
 * Polls the animator in each update and answers a trigger with a scale tween, cancelling whatever
 * tween was still running. If both triggers are set in one frame, the hide is handled last and
 * wins.
 */
#include "ads/PanelPopMotion.h"

#include "platform/tween.h"
#include "platform/world/animator.h"

namespace canopy {

void PanelPopMotion::update() {
    auto* animator = gameObject().getComponent<Animator>();
    if (!animator) return;
    const Vec3 small{hiddenScale, hiddenScale, 1};
    if (animator->consumeTrigger("ShowPanel")) {
        tween::cancel(gameObject());
        transform().setLocalScale(small);
        tween::scale(gameObject(), {1, 1, 1}, showSeconds)
            .setEase(Ease::OutBack)
            .setIgnoreTimeScale(true);
    }
    if (animator->consumeTrigger("HidePanel")) {
        tween::cancel(gameObject());
        // Starts from the current scale, so a hide that interrupts a show does not jump.
        tween::scale(gameObject(), small, hideSeconds)
            .setEase(Ease::InBack)
            .setIgnoreTimeScale(true);
    }
}

}  // namespace canopy
