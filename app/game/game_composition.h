#pragma once
// The game's composition: every folder's components registered for scene files, and every
// folder's answers to what the folders below it ask (core/GameHooks.h) installed on an engine.
// The host does both at boot; a test that builds a scene of its own does the same.
namespace canopy {
class ComponentRegistry;
class Engine;

void registerGameComponents(ComponentRegistry& registry);
void installGameHooks(Engine& engine);
}  // namespace canopy
