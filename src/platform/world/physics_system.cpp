#include "platform/world/physics_system.h"

#include <algorithm>

#include "platform/world/audio_system.h"
#include "platform/world/box_collider.h"
#include "platform/world/navigation_system.h"
#include "platform/world/trigger_listener.h"

namespace canopy {

Transform& RaycastHit::transform() const {
    return gameObject->transform();
}

void ensureWorldSystems(Engine& engine) {
    if (!engine.system<PhysicsSystem>()) engine.addSystem<PhysicsSystem>();
    if (!engine.system<NavigationSystem>()) engine.addSystem<NavigationSystem>();
    if (!engine.system<AudioSystem>()) engine.addSystem<AudioSystem>();
}

PhysicsSystem& PhysicsSystem::of(Engine& engine) {
    ensureWorldSystems(engine);
    return *engine.system<PhysicsSystem>();
}

int PhysicsSystem::add(BoxCollider& collider) {
    const int id = world_.addBox(collider.worldShape());
    if (id >= 0) {
        // Box ids only grow, so the list stays in id order.
        colliders_.emplace_back(id, Ref<BoxCollider>(collider));
        collider.noteSynced();
    }
    synced_ = false;
    return id;
}

void PhysicsSystem::remove(int boxId) {
    world_.removeBox(boxId);
    if (auto it = findCollider(boxId); it != colliders_.end() && it->first == boxId)
        colliders_.erase(it);
    synced_ = false;
}

PhysicsSystem::Colliders::const_iterator PhysicsSystem::findCollider(int boxId) const {
    return std::lower_bound(colliders_.begin(), colliders_.end(), boxId,
                            [](const auto& entry, int id) { return entry.first < id; });
}

BoxCollider* PhysicsSystem::collider(int boxId) const {
    auto it = findCollider(boxId);
    return it == colliders_.end() || it->first != boxId ? nullptr : it->second.get();
}

void PhysicsSystem::sync() {
    Engine* engine = Engine::currentOrNull();
    const auto frame = engine ? static_cast<std::int64_t>(engine->clock().frameCount()) : -1;
    const std::uint64_t world = Transform::worldChanges();
    const std::uint64_t structure = engine ? engine->structureVersion() : 0;
    // A collider's own fields are looked at once a frame; within it, only moves and changes of
    // activity, tags and layers can change a shape.
    if (synced_ && frame == syncedFrame_ && world == syncedWorld_ && structure == syncedStructure_)
        return;
    const bool structureChanged = !synced_ || structure != syncedStructure_;
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        BoxCollider* c = it->second.get();
        if (!c) {  // freed without its destroy moment (never happens in a normal frame)
            world_.removeBox(it->first);
            it = colliders_.erase(it);
            continue;
        }
        // A refused shape (not finite) is tried, and reported, again at the next sync.
        if (c->shapeChanged(structureChanged) && world_.updateBox(it->first, c->worldShape()))
            c->noteSynced();
        ++it;
    }
    synced_ = true;
    syncedFrame_ = frame;
    syncedWorld_ = world;
    syncedStructure_ = structure;
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Ray& ray, float maxDistance,
                                                 uint32_t layerMask, bool includeTriggers) {
    sync();
    auto hit = world_.raycast(ray.origin, ray.direction, maxDistance, layerMask, includeTriggers);
    if (!hit) return std::nullopt;
    BoxCollider* c = collider(hit->box);
    if (!c) return std::nullopt;
    RaycastHit out;
    out.collider = c;
    out.gameObject = &c->gameObject();
    out.distance = hit->distance;
    out.point = hit->point;
    out.normal = hit->normal;
    return out;
}

std::vector<BoxCollider*> PhysicsSystem::overlapBox(const BoxShape& probe, uint32_t layerMask,
                                                    bool includeTriggers,
                                                    const std::vector<int>& ignore,
                                                    bool syncFirst) {
    if (syncFirst) sync();
    std::vector<BoxCollider*> out;
    for (int id : world_.overlapBox(probe, layerMask, includeTriggers)) {
        if (std::find(ignore.begin(), ignore.end(), id) != ignore.end()) continue;
        if (BoxCollider* c = collider(id)) out.push_back(c);
    }
    return out;
}

const PhysicsSystem::Listeners& PhysicsSystem::listenersOf(Engine& engine, GameObject& object) {
    if (engine.structureVersion() != listenersStructure_) {
        listeners_.clear();
        listenersStructure_ = engine.structureVersion();
    }
    auto [it, fresh] = listeners_.try_emplace(&object);
    if (fresh)
        for (auto& c : object.components()) {
            if (c->isDestroying()) continue;
            if (auto* l = dynamic_cast<TriggerListener*>(c.get()))
                it->second.emplace_back(c.get(), l);
        }
    return it->second;
}

void PhysicsSystem::notify(Engine& engine, GameObject& object, BoxCollider& other,
                           TriggerPhase phase) {
    const Listeners& found = listenersOf(engine, object);
    if (found.empty()) return;
    // A copy: a listener may add, remove or destroy components.
    const Listeners listeners = found;
    Ref<BoxCollider> otherRef(other);
    for (auto& [ref, listener] : listeners) {
        if (!ref || ref->isDestroying() || !otherRef) continue;
        switch (phase) {
            case TriggerPhase::Enter:
                listener->onTriggerEnter(other);
                break;
            case TriggerPhase::Stay:
                listener->onTriggerStay(other);
                break;
            case TriggerPhase::Exit:
                listener->onTriggerExit(other);
                break;
        }
    }
}

void PhysicsSystem::fixedStep(Engine& engine) {
    sync();
    for (const TriggerEvent& ev : world_.stepTriggers()) {
        Ref<BoxCollider> trigger(collider(ev.trigger));
        Ref<BoxCollider> other(collider(ev.other));
        // A destroyed collider has nobody left to tell, and nothing to hand over.
        if (!trigger || !other) continue;
        // Two boxes of one object are one body: they do not touch each other.
        if (&trigger->gameObject() == &other->gameObject()) continue;
        notify(engine, trigger->gameObject(), *other, ev.phase);
        if (trigger && other) notify(engine, other->gameObject(), *trigger, ev.phase);
    }
}

namespace physics {

std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  uint32_t layerMask, bool includeTriggers) {
    return raycast(Ray{origin, direction}, maxDistance, layerMask, includeTriggers);
}

std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                  bool includeTriggers) {
    Engine* e = Engine::currentOrNull();
    if (!e) return std::nullopt;
    auto* s = e->system<PhysicsSystem>();
    if (!s) return std::nullopt;  // no collider was ever enabled
    return s->raycast(ray, maxDistance, layerMask, includeTriggers);
}

}  // namespace physics
}  // namespace canopy
