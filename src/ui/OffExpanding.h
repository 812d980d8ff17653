#pragma once
// A row that grows with its content until it is 500 wide; then, once, it stops fitting, lets
// its layout group size the children and settles at 475.
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class ContentSizeFitter;
class HorizontalLayoutGroup;

class OffExpanding : public Component {
  public:
    std::vector<Ref<ContentSizeFitter>> contents;
    Ref<HorizontalLayoutGroup> HLG;
    bool isDisableFitters = false;

    static void describe(Fields<OffExpanding>& f) {
        f.field("contents", &OffExpanding::contents)
            .field("HLG", &OffExpanding::HLG)
            .field("isDisableFitters", &OffExpanding::isDisableFitters);
    }

  protected:
    void update() override;
};

}  // namespace canopy
