#pragma once
// The game's answers to the front ends' questions (platform/front_end.h): a panel covering the
// view, Esc, and the two sound switches. The host installs them on its engine at boot.
namespace canopy {
class Engine;
namespace ui {

void installFrontEndHooks(Engine& engine);

}  // namespace ui
}  // namespace canopy
