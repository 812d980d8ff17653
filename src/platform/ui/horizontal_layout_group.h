#pragma once
// Lays out the active children left to right.
#include "platform/ui/layout_group.h"

namespace canopy {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void describe(Fields<HorizontalLayoutGroup>& f) { describeCommon(f); }
};

}  // namespace canopy
