#pragma once
// On the out-of-cash notice: its OK button works only while there is energy left.
#include "core/StoredKeys.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/kv_store.h"
#include "platform/reflect.h"
#include "platform/ui/button.h"

namespace canopy {

class OutOfCashCheck : public Component {
  public:
    Ref<Button> Ok;

    static void describe(Fields<OutOfCashCheck>& f) { f.field("Ok", &OutOfCashCheck::Ok); }

  protected:
    void update() override {
        if (Button* b = Ok.get()) b->interactable = kvStore().getInt(keys::TotalEnergy, 0) > 0;
    }
};

}  // namespace canopy
