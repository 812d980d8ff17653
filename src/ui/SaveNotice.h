#pragma once
// The HUD's notice that progress is not reaching the disk: shown, without blocking anything,
// while a save write fails, with the reason in plain words; hidden again once writes succeed.
// Every text is a scene setting.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/ui/text.h"

namespace canopy {

class SaveNotice : public Component {
  public:
    Ref<GameObject> Panel;  // shown while saving fails
    Ref<Text> Message;
    std::string Prefix;  // "Progress can't be saved: "
    std::string DiskFullReason, ReadOnlyReason, WriteErrorReason;

    // The text shown for the current save problem; empty when saving works.
    std::string messageNow() const;

    static void describe(Fields<SaveNotice>& f);

  protected:
    void start() override;
    void update() override;

  private:
    void redraw();

    std::uint64_t shown_ = ~std::uint64_t{0};
};

}  // namespace canopy
