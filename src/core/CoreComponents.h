#pragma once
// What the game's composition takes of the game core: the components scene files name.
namespace canopy {
class ComponentRegistry;
void registerCoreComponents(ComponentRegistry& registry);
}  // namespace canopy
