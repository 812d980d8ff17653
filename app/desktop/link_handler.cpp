#include "desktop/link_handler.h"

#include <SDL.h>

#include "platform/log.h"
#include "ui/LinkOpener.h"

namespace canopy::desktop {

void installLinkHandler() {
    ui::setLinkHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        log::warning(log::line("cannot open ", url, ": ", SDL_GetError()));
        return false;
    });
}

void removeLinkHandler() {
    ui::setLinkHandler(nullptr);
}

}  // namespace canopy::desktop
