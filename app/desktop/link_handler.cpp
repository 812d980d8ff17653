/*
 * Opens the game's links through SDL: the installed handler returns true when SDL accepts the
 * address, otherwise it logs SDL's error and returns false.
 */
#include "desktop/link_handler.h"

#include <SDL.h>

#include "platform/links.h"
#include "platform/log.h"

namespace canopy::desktop {

void installLinkHandler() {
    links::setLinkHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        log::warning(log::line("cannot open ", url, ": ", SDL_GetError()));
        return false;
    });
}

void removeLinkHandler() {
    links::setLinkHandler(nullptr);
}

}  // namespace canopy::desktop
