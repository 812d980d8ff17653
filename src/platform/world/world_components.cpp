/*
 * Fills the component registry with the world, rendering, input and navigation types the platform
 * provides, pairing a name string with each class. It keeps no state of its own and has no order
 * of calls beyond needing a registry to fill.
 */
#include "platform/platform_components.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "platform/render/world_label.h"
#include "platform/scene_file.h"
#include "platform/world/animator.h"
#include "platform/world/audio_listener.h"
#include "platform/world/audio_source.h"
#include "platform/world/box_collider.h"
#include "platform/world/camera.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/joystick.h"
#include "platform/world/line_renderer.h"
#include "platform/world/look_area.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/mouse_look.h"
#include "platform/world/nav_mesh_agent.h"
#include "platform/world/nav_mesh_surface.h"
#include "platform/world/particle_system.h"
#include "platform/world/rigidbody.h"
#include "platform/world/skinned_mesh_renderer.h"

namespace canopy {
// The names are string literals, so renaming a class leaves its registered name as it was; the two
// are kept alike by hand. Rigidbody is registered although nothing simulates it, because scene
// files and game code still look for one. A new component type of this group needs its header
// included above and a line here.
void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<FirstPersonController>("FirstPersonController");
    registry.add<Joystick>("Joystick");
    registry.add<MouseLook>("MouseLook");
    registry.add<LookArea>("LookArea");
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
    registry.add<Animator>("Animator");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<NavMeshSurface>("NavMeshSurface");
    registry.add<NavMeshAgent>("NavMeshAgent");
    registry.add<Light>("Light");
    registry.add<Figure>("Figure");
    registry.add<WorldLabel>("WorldLabel");
}
}  // namespace canopy
