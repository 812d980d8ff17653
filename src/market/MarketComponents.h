#pragma once
// What the game's composition takes of the market: the components scene files name,
// and its answers to what the folders below ask (core/GameHooks.h).
namespace canopy {
class ComponentRegistry;
class Engine;
void registerMarketComponents(ComponentRegistry& registry);
}  // namespace canopy

namespace canopy::market {
void installHooks(Engine& engine);
}  // namespace canopy::market
