#pragma once
// How the desktop opens the game's web and store addresses: through the desktop's own opener
// (SDL_OpenURL, xdg-open on Linux). The game checks the address before it gets here.
namespace canopy::desktop {

// Installs the opener as the game's link handler; removeLinkHandler takes it away again.
void installLinkHandler();
void removeLinkHandler();

}  // namespace canopy::desktop
