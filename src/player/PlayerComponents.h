#pragma once
// What the game's composition takes of the player: the components scene files name,
// and its answers to what the folders below ask (core/GameHooks.h).
namespace canopy {
class ComponentRegistry;
class Engine;
void registerPlayerComponents(ComponentRegistry& registry);
}  // namespace canopy

namespace canopy::player {
void installHooks(Engine& engine);
}  // namespace canopy::player
