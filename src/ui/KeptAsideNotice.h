#pragma once
// The HUD's notice that some of the player's saved files could not be used and copies were kept
// aside: shown once, for a while, naming the copies and the folder they are in, without blocking
// anything. Every text is a scene setting.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/ui/text.h"

namespace canopy {

class KeptAsideNotice : public Component {
  public:
    Ref<GameObject> Panel;  // shown while the notice is up
    Ref<Text> Message;
    // "{files}" stands for the copies' names, "{folder}" for the folder that holds them.
    std::string Template;
    std::string Separator = ", ";
    float ShowSeconds = 20;  // real time, so a paused game does not hold it up

    // The text for these copies (names, joined) in that folder.
    std::string messageFor(const std::string& names, const std::string& folder) const;

    static void describe(Fields<KeptAsideNotice>& f);

  protected:
    void start() override;
    void update() override;

  private:
    void showUntold();

    std::uint64_t seen_ = ~std::uint64_t{0};
    std::string shownNames_;
    float shownFor_ = 0;
};

}  // namespace canopy
