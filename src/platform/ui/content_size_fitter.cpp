/*
 * Copies the preferred size of the object's layout group into its rectangle, on the constrained
 * axes.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/layout_group.h"

namespace canopy {

void ContentSizeFitter::fit() {
    auto* group = gameObject().getComponent<LayoutGroup>();
    if (!group || !group->enabled()) return;
    // Both axes are measured before either is set, since a new width could change a flexible
    // grid's height.
    const Vec2 want = group->preferredSize();
    RectTransform& rt = rectTransformOf(gameObject());
    if (horizontalFit != FitMode::Unconstrained) rt.setSizeWithCurrentAnchors(0, want.x);
    if (verticalFit != FitMode::Unconstrained) rt.setSizeWithCurrentAnchors(1, want.y);
}

}  // namespace canopy
