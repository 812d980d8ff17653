#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/log.h"
#include "platform/math.h"

namespace canopy {
namespace {

// Below this a direction component is parallel to the slab (avoids 0 * inf).
constexpr float kParallel = 1e-12f;
// Keeps near-parallel edge pairs from producing a null axis that separates nothing.
constexpr float kAxisSlack = 1e-6f;

// The lower id fills the high half, so (7, 3) and (3, 7) both give 3 << 32 | 7, and a map on this
// key runs by lower id, then higher.
uint64_t pairKey(int a, int b) {
    const auto lo = static_cast<uint32_t>(std::min(a, b));
    const auto hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

// The range test comes first because shifting by a negative count or by 32 or more is undefined.
bool layerInMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The world bounds of two boxes do not meet, so neither do the boxes.
template <class Entry>
bool boundsApart(const Entry& a, const Entry& b) {
    for (int i = 0; i < 3; ++i) {
        if (a.aabbMax[i] < b.aabbMin[i] || b.aabbMax[i] < a.aabbMin[i]) return true;
    }
    return false;
}

}  // namespace

bool PhysicsWorld::prepare(Entry& e, const BoxShape& shape, bool warnLayer) {
    const glm::quat q = shape.rotation;
    if (!allFinite(shape.centre) || !allFinite(shape.halfExtents) ||
        !(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z))) {
        return false;
    }
    e.shape = shape;
    e.shape.halfExtents = glm::abs(shape.halfExtents);
    const float len = glm::length(q);
    e.shape.rotation = len > 1e-6f ? q / len : glm::quat(1, 0, 0, 0);
    e.axes = glm::mat3_cast(e.shape.rotation);
    // World bounds: each axis contributes |axis| * half extent.
    glm::vec3 reach(0.0f);
    for (int i = 0; i < 3; ++i) reach += glm::abs(e.axes[i]) * e.shape.halfExtents[i];
    e.aabbMin = e.shape.centre - reach;
    e.aabbMax = e.shape.centre + reach;
    e.reach = glm::length(e.shape.halfExtents);
    if (warnLayer && (shape.layer < 0 || shape.layer > 31)) {
        log::warning(log::line("physics: box layer ", shape.layer, " is outside 0..31"));
    }
    return true;
}

int PhysicsWorld::addBox(const BoxShape& shape) {
    Entry e;
    if (!prepare(e, shape, true)) {
        log::error("physics: box refused (non-finite centre, size or rotation)");
        return -1;
    }
    e.id = nextId_++;
    e.changed = ++revision_;
    index_[e.id] = boxes_.size();
    reaches_.push_back(reachOf(e));
    boxes_.push_back(std::move(e));
    return boxes_.back().id;
}

// The pointer goes stale with the next addBox, which may reallocate the list, or removeBox, which
// may refill the slot.
PhysicsWorld::Entry* PhysicsWorld::find(int id) {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &boxes_[it->second];
}

const BoxShape* PhysicsWorld::box(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &boxes_[it->second].shape;
}

bool PhysicsWorld::updateBox(int id, const BoxShape& shape) {
    Entry* e = find(id);
    if (!e) return false;
    Entry fresh;
    // Poses are synced every step: warn about a bad layer once, when it is set, not each time.
    if (!prepare(fresh, shape, shape.layer != e->shape.layer)) {
        log::error("physics: box update refused (non-finite centre, size or rotation)");
        return false;
    }
    fresh.id = id;
    fresh.changed = ++revision_;
    *e = std::move(fresh);
    reaches_[static_cast<size_t>(e - boxes_.data())] = reachOf(*e);
    return true;
}

// Passes a full copy through updateBox, so axes and bounds follow the new pose and the unchanged
// layer is not warned about again.
bool PhysicsWorld::setPose(int id, glm::vec3 centre, glm::quat rotation) {
    const BoxShape* current = box(id);
    if (!current) return false;
    BoxShape moved = *current;
    moved.centre = centre;
    moved.rotation = rotation;
    return updateBox(id, moved);
}

void PhysicsWorld::removeBox(int id) {
    auto it = index_.find(id);
    if (it == index_.end()) return;
    const size_t at = it->second;
    ++revision_;
    index_.erase(it);
    if (at + 1 != boxes_.size()) {
        boxes_[at] = std::move(boxes_.back());
        reaches_[at] = reaches_.back();
        index_[boxes_[at].id] = at;
    }
    boxes_.pop_back();
    reaches_.pop_back();
}

void PhysicsWorld::setEnabled(int id, bool enabled) {
    // Seen by the next contact search that something else starts, as before; the pair cache
    // must look at the box again then.
    if (Entry* e = find(id)) {
        e->shape.enabled = enabled;
        e->changed = revision_ + 1;
        reaches_[static_cast<size_t>(e - boxes_.data())].enabled = enabled;
    }
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, uint32_t layerMask,
                                            bool includeTriggers) const {
    const float dirLength = glm::length(direction);
    if (!allFinite(origin) || !std::isfinite(dirLength) || dirLength < 1e-12f ||
        !(maxDistance >= 0)) {
        return std::nullopt;
    }
    const glm::vec3 dir = direction / dirLength;
    std::optional<RayHit> best;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const Reach& r = reaches_[i];
        if (!r.enabled || (r.isTrigger && !includeTriggers) || !layerInMask(r.layer, layerMask)) {
            continue;
        }
        // Too far to be met within maxDistance: every point of the box is within the length of
        // its half extents of its centre. The margin keeps rounding from ever skipping a hit.
        const glm::vec3 toCentre = r.centre - origin;
        const float reach = maxDistance + r.reach;
        if (glm::dot(toCentre, toCentre) > reach * reach * 1.001f + 1e-3f) continue;
        // Nor when the ray's stretch passes farther than that from the centre, with the same
        // margin.
        const float along = std::clamp(glm::dot(toCentre, dir), 0.0f, maxDistance);
        const glm::vec3 aside = toCentre - dir * along;
        if (glm::dot(aside, aside) > r.reach * r.reach * 1.001f + 1e-3f) continue;
        const Entry& e = boxes_[i];
        const BoxShape& s = e.shape;
        // Into box space, where the box is [-h, h] on each axis.
        const glm::mat3 toLocal = glm::transpose(e.axes);
        const glm::vec3 o = toLocal * (origin - s.centre);
        const glm::vec3 d = toLocal * dir;
        const glm::vec3 h = s.halfExtents;
        float tNear = -std::numeric_limits<float>::infinity();
        float tFar = std::numeric_limits<float>::infinity();
        int nearAxis = -1;
        bool miss = false;
        for (int i = 0; i < 3 && !miss; ++i) {
            if (std::abs(d[i]) < kParallel) {
                miss = std::abs(o[i]) > h[i];  // parallel: inside the slab or never
                continue;
            }
            float t1 = (-h[i] - o[i]) / d[i];
            float t2 = (h[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tNear) {
                tNear = t1;
                nearAxis = i;
            }
            tFar = std::min(tFar, t2);
            miss = tNear > tFar;
        }
        // tNear < 0: the box is behind, or the origin is inside it.
        if (miss || nearAxis < 0 || tNear < 0 || tNear > maxDistance) continue;
        if (best && (tNear > best->distance || (tNear == best->distance && e.id > best->box))) {
            continue;
        }
        glm::vec3 localNormal(0.0f);
        localNormal[nearAxis] = d[nearAxis] > 0 ? -1.0f : 1.0f;
        RayHit hit;
        hit.box = e.id;
        hit.user = s.user;
        hit.distance = tNear;
        hit.point = origin + dir * tNear;
        hit.normal = e.axes * localNormal;
        best = hit;
    }
    return best;
}

// Separating axes for two oriented boxes: the 3 + 3 face normals and the 9 edge cross products.
// Touching counts as overlapping.
bool PhysicsWorld::overlap(const Entry& a, const Entry& b) {
    if (boundsApart(a, b)) return false;
    const glm::vec3 ea = a.shape.halfExtents, eb = b.shape.halfExtents;
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            ar[i][j] = std::abs(r[i][j]) + kAxisSlack;
        }
    }
    const glm::vec3 tw = b.shape.centre - a.shape.centre;
    const float t[3] = {glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + eb[j]) return false;
    }
    // Axis a_i x b_j.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

std::vector<int> PhysicsWorld::overlapBox(const BoxShape& probe, uint32_t layerMask,
                                          bool includeTriggers) const {
    std::vector<int> out;
    Entry p;
    if (!prepare(p, probe, false)) return out;
    for (const Entry& e : boxes_) {
        const BoxShape& s = e.shape;
        if (!s.enabled || (s.isTrigger && !includeTriggers) || !layerInMask(s.layer, layerMask)) {
            continue;
        }
        if (overlap(p, e)) out.push_back(e.id);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<PhysicsWorld::Contact> PhysicsWorld::contactOf(const Entry& a, const Entry& b) {
    if (!a.shape.enabled || !b.shape.enabled) return std::nullopt;
    const Entry* t = &a;
    const Entry* o = &b;
    // The trigger is the lower id of two triggers, or the one trigger of the pair.
    if (!a.shape.isTrigger || (b.shape.isTrigger && b.id < a.id)) std::swap(t, o);
    if (!t->shape.isTrigger) return std::nullopt;
    if (boundsApart(*t, *o) || !overlap(*t, *o)) return std::nullopt;
    return Contact{t->id, o->id, t->shape.user, o->shape.user, t->shape.tag, o->shape.tag};
}

std::vector<TriggerEvent> PhysicsWorld::stepTriggers() {
    if (contactsKnown_ && revision_ == contactsRevision_) {  // nothing moved: every contact stays
        std::vector<TriggerEvent> events;
        events.reserve(contacts_.size());
        for (const auto& [key, c] : contacts_)
            events.push_back(TriggerEvent{TriggerPhase::Stay, c.trigger, c.other, c.triggerUser,
                                          c.otherUser, c.triggerTag, c.otherTag});
        return events;
    }
    // Only pairs with a box changed since the last search can have changed: the contacts of two
    // unchanged boxes carry over, and the changed boxes are tested against every box.
    const bool known = contactsKnown_;
    const uint64_t since = contactsRevision_;
    contactsKnown_ = true;
    contactsRevision_ = revision_;
    auto changed = [&](const Entry& e) { return !known || e.changed > since; };
    std::map<uint64_t, Contact> now;
    for (const auto& [key, c] : contacts_) {
        const Entry* t = find(c.trigger);
        const Entry* o = find(c.other);
        if (t && o && !changed(*t) && !changed(*o)) now.emplace_hint(now.end(), key, c);
    }
    // A box that is no trigger can only touch a trigger.
    triggers_.clear();
    for (const Entry& e : boxes_)
        if (e.shape.enabled && e.shape.isTrigger) triggers_.push_back(&e);
    auto test = [&](const Entry& a, const Entry& b) {
        // A pair of two changed boxes is tested once, from the lower id.
        if (&a == &b || (changed(b) && b.id < a.id)) return;
        if (auto c = contactOf(a, b)) now[pairKey(a.id, b.id)] = std::move(*c);
    };
    for (const Entry& a : boxes_) {
        if (!changed(a) || !a.shape.enabled) continue;
        if (a.shape.isTrigger) {
            for (const Entry& b : boxes_) test(a, b);
        } else {
            for (const Entry* b : triggers_) test(a, *b);
        }
    }
    std::vector<TriggerEvent> events;
    auto emit = [&](TriggerPhase phase, const Contact& c) {
        events.push_back(TriggerEvent{phase, c.trigger, c.other, c.triggerUser, c.otherUser,
                                      c.triggerTag, c.otherTag});
    };
    for (const auto& [key, c] : contacts_) {
        if (!now.count(key)) emit(TriggerPhase::Exit, c);
    }
    for (const auto& [key, c] : now) {
        emit(contacts_.count(key) ? TriggerPhase::Stay : TriggerPhase::Enter, c);
    }
    contacts_ = std::move(now);
    return events;
}

}  // namespace canopy
