#pragma once
// Lays out the active children top to bottom.
#include "platform/ui/layout_group.h"

namespace canopy {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void describe(Fields<VerticalLayoutGroup>& f) { describeCommon(f); }
};

}  // namespace canopy
