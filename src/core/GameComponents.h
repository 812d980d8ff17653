#pragma once
// Registers every game component type with the scene-file registry; each subsystem folder
// registers its own in its <Folder>Components.cpp.
namespace canopy {
class ComponentRegistry;
void registerGameComponents(ComponentRegistry& registry);
void registerCoreComponents(ComponentRegistry& registry);
void registerShopComponents(ComponentRegistry& registry);
void registerGrowroomComponents(ComponentRegistry& registry);
void registerMarketComponents(ComponentRegistry& registry);
void registerProgressionComponents(ComponentRegistry& registry);
void registerUiGameComponents(ComponentRegistry& registry);
void registerAdsComponents(ComponentRegistry& registry);
void registerServicesComponents(ComponentRegistry& registry);
}  // namespace canopy
