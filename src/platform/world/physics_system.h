#pragma once
// Keeps the physics world in step with the scene's box colliders, delivers trigger contacts to
// TriggerListener components, and answers ray and overlap queries in terms of scene objects.
//
// Shapes are synced from the transforms at the start of every fixed step and before every query,
// so a ray cast in an update sees where things are now. A sync hands over only the colliders
// whose shape changed, and is skipped when nothing moved or changed since the last one in the
// same frame. While the scene's structure stands, it reads the poses only of colliders whose
// transforms moved since the last sync (the engine's moved list), and their own fields once a
// frame.
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/physics.h"
#include "platform/world/ray.h"

namespace canopy {

class BoxCollider;
class TriggerListener;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* gameObject = nullptr;
    float distance = 0;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Transform& transform() const;
};

class PhysicsSystem : public EngineSystem {
  public:
    static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;

    // The engine's physics system, created (with the other world systems) on first use.
    static PhysicsSystem& of(Engine& engine);

    // Called by BoxCollider; a box is added on first enable and removed on destroy.
    int add(BoxCollider& collider);
    void remove(int boxId);
    BoxCollider* collider(int boxId) const;

    // Copies the world shape of every collider that changed into the physics world.
    void sync();
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance,
                                      uint32_t layerMask = kAllLayers,
                                      bool includeTriggers = false);
    // Colliders overlapping `probe`, leaving out the boxes listed in `ignore`. Many probes in a
    // row may sync once first and pass syncFirst false.
    std::vector<BoxCollider*> overlapBox(const BoxShape& probe, uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = false,
                                         const std::vector<int>& ignore = {},
                                         bool syncFirst = true);
    const PhysicsWorld& world() const { return world_; }

    void fixedStep(Engine&) override;

  private:
    using Listeners = std::vector<std::pair<Ref<Component>, TriggerListener*>>;
    // The object's trigger listeners, looked up again only after the scene's structure changed.
    const Listeners& listenersOf(Engine& engine, GameObject& object);
    void notify(Engine& engine, GameObject& object, BoxCollider& other, TriggerPhase phase);

    // Hands the collider's shape to the world.
    void hand(BoxCollider& c);
    // A sync with the structure the last one saw: the refused colliders, the fields of every
    // collider when `fields`, and the poses of colliders on transforms that moved.
    void syncMoved(Engine& engine, bool fields);

    PhysicsWorld world_;
    std::vector<Ref<BoxCollider>> refused_;
    std::unordered_map<const GameObject*, Listeners> listeners_;
    std::uint64_t listenersStructure_ = ~std::uint64_t{0};
    // The colliders by box id, in id order.
    struct Entry {
        int id;
        Ref<BoxCollider> ref;
        // Valid while the structure count stands where the last sync saw it: freeing a
        // collider moves the count.
        BoxCollider* raw;
    };
    using Colliders = std::vector<Entry>;
    Colliders::const_iterator findCollider(int boxId) const;
    Colliders colliders_;
    // What the last sync saw: the frame, the world pose and structure counters, the boxes.
    bool synced_ = false;
    std::int64_t syncedFrame_ = -1;
    std::uint64_t syncedWorld_ = 0, syncedStructure_ = 0;
};

namespace physics {
// The nearest non-trigger collider on a layer in the mask that the ray meets within maxDistance,
// in the current engine. A collider the origin is inside (the player's own body) is seen through.
std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  uint32_t layerMask = PhysicsSystem::kAllLayers,
                                  bool includeTriggers = false);
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance,
                                  uint32_t layerMask = PhysicsSystem::kAllLayers,
                                  bool includeTriggers = false);
}  // namespace physics

// Creates the physics, navigation and audio systems together, so none is ever added while the
// engine walks its system list.
void ensureWorldSystems(Engine& engine);

}  // namespace canopy
