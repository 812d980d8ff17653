#pragma once
// What the game's composition takes of the services: the components scene files name,
// and its answers to what the folders below ask (core/GameHooks.h).
namespace canopy {
class ComponentRegistry;
class Engine;
void registerServicesComponents(ComponentRegistry& registry);
}  // namespace canopy

namespace canopy::services {
void installHooks(Engine& engine);
}  // namespace canopy::services
