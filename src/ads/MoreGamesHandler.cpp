/*
 * Fills the more-games panel with buttons and sends a pressed button's link to the platform.
 * start() builds the entries under the content holder, and each listener keeps its own copy of the
 * link and passes it to OpenGameLink, which filters it. Opening and closing only switch the panel
 * object, so the entries stay built.
 */
#include "ads/MoreGamesHandler.h"

#include "platform/links.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace canopy {

void MoreGamesHandler::start() {
    GameObject* holder = contentHolder.get();
    SceneFiles* files = sceneFiles();
    // A holder that already has children is left alone, so entries are not doubled.
    if (!holder || !holder->children().empty() || !files) return;
    for (const GameInfo& game : _gamesForAndroid) {
        GameObject* entry = files->instantiate(gameEntryTemplate, holder);
        if (!entry) {
            // The same template serves the whole list, so one warning ends the loop instead of one
            // per game.
            log::warning("more-games entry template not found: " + gameEntryTemplate);
            return;
        }
        // The game's picture is the image of its button.
        auto* button = entry->getComponentInChildren<Button>(true);
        GameObject& pictureHolder = button ? button->gameObject() : *entry;
        if (auto* image = pictureHolder.getComponent<Image>()) image->sprite = game.gamesSprites;
        for (const auto& child : entry->children())
            if (child->name() == "Name")
                if (auto* text = child->getComponent<Text>()) text->text = game.gamesName;
        if (button) {
            // Listeners that came with the template go first, so a press does not also run them.
            button->onClick.removeAllListeners();
            const std::string link = game.gamesLinks;
            // The Ref is tested at the press, so a button that outlives this handler does nothing.
            Ref<MoreGamesHandler> self(this);
            button->onClick.addListener([self, link] {
                if (self) self->OpenGameLink(link);
            });
        }
    }
}

void MoreGamesHandler::OpenGameLink(const std::string& link) {
    if (!links::isHttpsOrStoreLink(link)) {
        log::warning("more-games link not opened (not an https or store link): \"" + link + "\"");
        return;
    }
    links::openLink(link);
}

void MoreGamesHandler::OpenPanel() {
    if (GameObject* p = panel.get()) p->setActive(true);
}

void MoreGamesHandler::ClosePanel() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

}  // namespace canopy
