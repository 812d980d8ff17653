#pragma once
// What the game's composition takes of the HUD kit: the components scene files name,
// and its answers to what the folders below ask (core/GameHooks.h).
namespace canopy {
class ComponentRegistry;
class Engine;
void registerUiGameComponents(ComponentRegistry& registry);
}  // namespace canopy

namespace canopy::ui {
void installHooks(Engine& engine);
}  // namespace canopy::ui
