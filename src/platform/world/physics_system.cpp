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

// Safe to repeat: a system that already exists is kept, so callers can run this before any lookup.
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
        colliders_.push_back(Entry{id, Ref<BoxCollider>(collider), &collider});
        collider.noteSynced();
    }
    synced_ = false;
    return id;
}

void PhysicsSystem::remove(int boxId) {
    world_.removeBox(boxId);
    if (auto it = findCollider(boxId); it != colliders_.end() && it->id == boxId)
        colliders_.erase(it);
    synced_ = false;
}

PhysicsSystem::Colliders::const_iterator PhysicsSystem::findCollider(int boxId) const {
    return std::lower_bound(colliders_.begin(), colliders_.end(), boxId,
                            [](const auto& entry, int id) { return entry.id < id; });
}

BoxCollider* PhysicsSystem::collider(int boxId) const {
    auto it = findCollider(boxId);
    return it == colliders_.end() || it->id != boxId ? nullptr : it->ref.get();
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
    if (!structureChanged && engine) {
        syncMoved(*engine, frame != syncedFrame_);
    } else {
        if (engine) engine->clearMovedTransforms();  // every collider is looked at below
        refused_.clear();
        for (auto it = colliders_.begin(); it != colliders_.end();) {
            BoxCollider* c = it->ref.get();
            if (!c) {  // freed without its destroy moment (never happens in a normal frame)
                world_.removeBox(it->id);
                it = colliders_.erase(it);
                continue;
            }
            if (c->shapeChanged(structureChanged)) hand(*c);
            ++it;
        }
    }
    synced_ = true;
    syncedFrame_ = frame;
    syncedWorld_ = world;
    syncedStructure_ = structure;
}

void PhysicsSystem::hand(BoxCollider& c) {
    // A refused shape (not finite) is tried, and reported, again at the next sync.
    if (world_.updateBox(c.boxId(), c.worldShape()))
        c.noteSynced();
    else
        refused_.emplace_back(c);
}

void PhysicsSystem::syncMoved(Engine& engine, bool fields) {
    // With the scene's structure as the last sync saw it (no object freed, shown, hidden or
    // re-parented since), a pose can only have changed on a transform that moved since: the
    // moved list, cleared at every sync, names them. Each collider is handed at most once.
    auto retry = std::move(refused_);
    refused_.clear();
    for (auto& ref : retry)
        if (BoxCollider* c = ref.get(); c && c->boxId() >= 0 && c->shapeChanged(false)) hand(*c);
    auto refusedAgain = [this](const BoxCollider* c) {
        return std::any_of(refused_.begin(), refused_.end(),
                           [c](const Ref<BoxCollider>& r) { return r.get() == c; });
    };
    if (fields)
        for (const Entry& e : colliders_)
            if (e.raw->fieldsChanged() && !refusedAgain(e.raw)) hand(*e.raw);
    for (Transform* t : engine.movedTransforms())
        for (auto& component : t->gameObject().components())
            if (auto* c = componentCast<BoxCollider>(component.get());
                c && c->boxId() >= 0 && collider(c->boxId()) == c && c->shapeChanged(false) &&
                !refusedAgain(c))
                hand(*c);
    engine.clearMovedTransforms();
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
    // A caller passing false must have synced since the last change, or it gets overlaps with old
    // shapes.
    if (syncFirst) sync();
    std::vector<BoxCollider*> out;
    for (int id : world_.overlapBox(probe, layerMask, includeTriggers)) {
        if (std::find(ignore.begin(), ignore.end(), id) != ignore.end()) continue;
        if (BoxCollider* c = collider(id)) out.push_back(c);
    }
    return out;
}

const PhysicsSystem::Listeners& PhysicsSystem::listenersOf(Engine& engine, GameObject& object) {
    // The cache is keyed by object address, so it is emptied whenever the structure version moves,
    // before an old address could be matched to a new object. The starting value of all ones makes
    // the first call differ from an ordinary version.
    if (engine.structureVersion() != listenersStructure_) {
        listeners_.clear();
        listenersStructure_ = engine.structureVersion();
    }
    // An object without listeners gets an empty entry too, so repeated contacts do not scan its
    // components again.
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
        // The raw listener pointer is used only while its component's reference is alive. Once the
        // other collider is gone, the remaining listeners are passed over.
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
        BoxCollider* triggerNow = collider(ev.trigger);
        BoxCollider* otherNow = collider(ev.other);
        // A destroyed collider has nobody left to tell, and nothing to hand over.
        if (!triggerNow || !otherNow) continue;
        // Two boxes of one object are one body: they do not touch each other.
        if (&triggerNow->gameObject() == &otherNow->gameObject()) continue;
        // Most contacts (a shelf's pots in its volume) have nobody listening on either side.
        if (listenersOf(engine, triggerNow->gameObject()).empty() &&
            listenersOf(engine, otherNow->gameObject()).empty())
            continue;
        Ref<BoxCollider> trigger(triggerNow);
        Ref<BoxCollider> other(otherNow);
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
    // Looks up without creating, so casting a ray never adds systems.
    auto* s = e->system<PhysicsSystem>();
    if (!s) return std::nullopt;  // no collider was ever enabled
    return s->raycast(ray, maxDistance, layerMask, includeTriggers);
}

}  // namespace physics
}  // namespace canopy
