#pragma once
// Registers the engine layer's own component types (UI, camera, audio, input, physics,
// navigation) with the scene-file registry.
namespace canopy {
class ComponentRegistry;
void registerPlatformComponents(ComponentRegistry& registry);
// One per area, each in the file that holds the area's components.
void registerUiComponents(ComponentRegistry& registry);
void registerWorldComponents(ComponentRegistry& registry);
}  // namespace canopy
