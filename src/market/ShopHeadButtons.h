#pragma once
// A tab button of the upgrade shop: the image marking it as selected (its object also holds the
// label) and the label.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace canopy {

class ShopHeadButtons : public Component {
  public:
    Ref<Image> PrimaryImage;
    Ref<Image> ActiveBtnImage;
    Ref<Text> txt;
    Ref<Button> btn;

    static void describe(Fields<ShopHeadButtons>& f) {
        f.field("PrimaryImage", &ShopHeadButtons::PrimaryImage)
            .field("ActiveBtnImage", &ShopHeadButtons::ActiveBtnImage)
            .field("txt", &ShopHeadButtons::txt)
            .field("btn", &ShopHeadButtons::btn);
    }
};

}  // namespace canopy
