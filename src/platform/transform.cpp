/*
 * Keeps an object's local pose and answers world values from caches filled on demand, one bit of
 * cached_ for each kind of value. A world getter that finds its bit clear works the value out
 * through the parents and sets the bit. World setters convert into the parent's space and store a
 * local value; a stored change runs markChanged, which clears the caches down the subtree. The
 * hierarchy itself lives in the game objects, so parent, child and sibling calls read or edit
 * their lists.
 */
#include "platform/transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace canopy {
namespace {
// Per thread: each thread runs its own engines, and the count only has to tell a cache that
// something on its own thread moved.
thread_local std::uint64_t g_worldChanges = 0;
thread_local std::uint64_t g_layoutMoves = 0;

// Bit for bit: setting the same value again is no change, but -0 differs from 0.
template <class T>
bool same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

std::uint64_t Transform::worldChanges() {
    return g_worldChanges;
}

std::uint64_t Transform::layoutMoves() {
    return g_layoutMoves;
}

// The early return relies on every world getter filling the parent's cache on its way. A new
// cached value that skips the parent would stay stale below.
void Transform::markChanged() {
    worldVersion_ = ++g_worldChanges;
    if (watchers_ > 0) owner_->engine().noteMoved(*this, notedIn_);
    // Nothing cached here means nothing is cached below either (a child's world values are
    // derived from its parent's).
    if (cached_ == 0) return;
    cached_ = 0;
    for (auto& ch : owner_->children()) ch->transform().markChanged();
}

void Transform::setLocalPosition(Vec3 p) {
    if (same(p, localPosition_)) return;
    localPosition_ = p;
    if (layoutWatched_) ++g_layoutMoves;
    markChanged();
}

void Transform::setLocalRotation(Quat q) {
    // Normalised before the comparison, so (2, 0, 0, 0) on an unrotated transform counts as no
    // change.
    const Quat n = glm::normalize(q);
    if (same(n, localRotation_)) return;
    localRotation_ = n;
    markChanged();
}

void Transform::setLocalScale(Vec3 s) {
    if (same(s, localScale_)) return;
    localScale_ = s;
    markChanged();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    const Quat q = quatFromEuler(degrees);
    if (same(q, localRotation_)) return;
    localRotation_ = q;
    markChanged();
}

Transform* Transform::parent() const {
    return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    owner_->setParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
    return owner_->children().size();
}

Transform* Transform::child(std::size_t i) const {
    GameObject* c = owner_->child(i);
    return c ? &c->transform() : nullptr;
}

// A root answers 0, the same as a first child.
int Transform::siblingIndex() const {
    if (!owner_->parent()) return 0;
    auto& list = owner_->parent()->children();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    if (!owner_->parent()) return;
    auto& list = owner_->parent_->children_;
    int from = siblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts places after the removal: moving A from 0 to 2 in A B C D leaves B C D,
    // then B C A D. The clamp keeps it at or before the end of the shortened list.
    list.insert(list.begin() + to, std::move(self));
}

// The index only has to lie past the last sibling, since setSiblingIndex clamps it.
void Transform::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(childCount() + 1000000));
}
void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

// An empty path gives this transform. Among children of one name only the first is searched, with
// no return to a later one if the rest of the path fails there.
Transform* Transform::find(std::string_view path) const {
    const GameObject* cur = owner_;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children())
            if (c->name() == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&cur->transform());
}

const glm::mat4& Transform::worldMatrix() const {
    if (!(cached_ & kMatrix)) {
        // Applied right to left: scale, rotation, translation. With scale 2 and position x 1,
        // local x 1 lands at 3 in the parent.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
        Transform* p = parent();
        matrix_ = p ? p->worldMatrix() * local : local;
        cached_ |= kMatrix;
    }
    return matrix_;
}

glm::mat4 Transform::localToWorld() const {
    return worldMatrix();
}

Vec3 Transform::position() const {
    if (!(cached_ & kPosition)) {
        Transform* p = parent();
        position_ = p ? p->transformPoint(localPosition_) : localPosition_;
        cached_ |= kPosition;
    }
    return position_;
}

// Under an unrotated parent at x 10 with scale 2, world x 14 is stored as local x 2. The parent's
// matrix must be invertible, so no scale above may be zero.
void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    if (!(cached_ & kRotation)) {
        Transform* p = parent();
        rotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        cached_ |= kRotation;
    }
    return rotation_;
}

void Transform::setRotation(Quat world) {
    Transform* p = parent();
    const Quat n = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    if (same(n, localRotation_)) return;
    localRotation_ = n;
    markChanged();
}

// Multiplies component by component and ignores rotation: under a parent scaled (2, 1, 1), a child
// of scale 1 turned 90 degrees about z still reads (2, 1, 1).
Vec3 Transform::lossyScale() const {
    if (!(cached_ & kScale)) {
        Transform* p = parent();
        scale_ = p ? p->lossyScale() * localScale_ : localScale_;
        cached_ |= kScale;
    }
    return scale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(worldMatrix() * glm::vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    if (!(cached_ & kInverse)) {
        inverse_ = glm::inverse(worldMatrix());
        cached_ |= kInverse;
    }
    return Vec3(inverse_ * glm::vec4(world, 1));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // A target at this very position gives no direction, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, up));
}

}  // namespace canopy
