#pragma once
// What the game's composition takes of the grow room: the components scene files name,
// and its answers to what the folders below ask (core/GameHooks.h).
namespace canopy {
class ComponentRegistry;
class Engine;
void registerGrowroomComponents(ComponentRegistry& registry);
}  // namespace canopy

namespace canopy::grow {
void installHooks(Engine& engine);
}  // namespace canopy::grow
