#pragma once
// What the game's composition takes of levels and the tutorial: the components scene files name,
// and its answers to what the folders below ask (core/GameHooks.h).
namespace canopy {
class ComponentRegistry;
class Engine;
void registerProgressionComponents(ComponentRegistry& registry);
}  // namespace canopy

namespace canopy::progression {
void installHooks(Engine& engine);
}  // namespace canopy::progression
