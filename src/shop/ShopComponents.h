#pragma once
// What the game's composition takes of the shop floor: the components scene files name,
// and its answers to what the folders below ask (core/GameHooks.h).
namespace canopy {
class ComponentRegistry;
class Engine;
void registerShopComponents(ComponentRegistry& registry);
}  // namespace canopy

namespace canopy::shop {
void installHooks(Engine& engine);
}  // namespace canopy::shop
