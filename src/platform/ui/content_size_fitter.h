#pragma once
// Sizes its rectangle to what the layout group on the same object needs, per axis. Without a
// layout group there is no preferred size here and the rectangle is left alone. Minimum and
// preferred fits are the same: the layout groups know one size only.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void fit();

    static void describe(Fields<ContentSizeFitter>& f) {
        f.field("horizontalFit", &ContentSizeFitter::horizontalFit)
            .field("verticalFit", &ContentSizeFitter::verticalFit);
    }
};

}  // namespace canopy
