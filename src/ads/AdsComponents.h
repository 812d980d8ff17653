#pragma once
// What the game's composition takes of advertising: the components scene files name,
// and its answers to what the folders below ask (core/GameHooks.h).
namespace canopy {
class ComponentRegistry;
class Engine;
void registerAdsComponents(ComponentRegistry& registry);
}  // namespace canopy

namespace canopy::ads {
void installHooks(Engine& engine);
}  // namespace canopy::ads
