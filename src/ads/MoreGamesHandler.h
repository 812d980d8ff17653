#pragma once
// The menu's more-games panel: one entry per configured game, made from a template when the
// panel starts with an empty content holder; an entry's button opens the game's link.
#include <string>
#include <vector>

#include "ads/GameInfo.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class MoreGamesHandler : public Component {
  public:
    std::vector<GameInfo> _gamesForAndroid;
    std::vector<GameInfo> _gamesForIos;
    // Template name of an entry: a Button whose Image shows the game's picture, and optionally
    // a Text child named "Name" for its name.
    std::string gameEntryTemplate;
    Ref<GameObject> panel;
    Ref<GameObject> contentHolder;

    // Opens https and store links only; anything else is refused with one log line.
    void OpenGameLink(const std::string& link);
    void OpenPanel();
    void ClosePanel();

    static void describe(Fields<MoreGamesHandler>& f) {
        f.field("_gamesForAndroid", &MoreGamesHandler::_gamesForAndroid)
            .field("_gamesForIos", &MoreGamesHandler::_gamesForIos)
            .field("gameEntryTemplate", &MoreGamesHandler::gameEntryTemplate)
            .field("panel", &MoreGamesHandler::panel)
            .field("contentHolder", &MoreGamesHandler::contentHolder)
            .op("OpenGameLink", &MoreGamesHandler::OpenGameLink)
            .op("OpenPanel", &MoreGamesHandler::OpenPanel)
            .op("ClosePanel", &MoreGamesHandler::ClosePanel);
    }

  protected:
    void start() override;
};

}  // namespace canopy
