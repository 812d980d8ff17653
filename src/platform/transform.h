#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are derived
// through the parent chain when first asked for and kept until this transform or an ancestor
// changes (a change marks the whole subtree). They are computed exactly as a walk up the chain
// would, so caching never changes a result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/math.h"

namespace canopy {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* child(std::size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Descendant by slash-separated names ("Canvas/Panel/Button"), or null.
    Transform* find(std::string_view path) const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    glm::mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void lookAt(Vec3 worldTarget, Vec3 up = Vec3(0, 1, 0));
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(Vec3 localEulerDelta) {
        setLocalRotation(localRotation_ * quatFromEuler(localEulerDelta));
    }

    // Changes each time the world pose may have changed (this transform or an ancestor moved,
    // or the parent changed); equal numbers mean the same world pose.
    std::uint64_t worldVersion() const { return worldVersion_; }
    // Drops the cached world values here and below (after a parent change).
    void markChanged();
    // Counts world pose changes of every transform on this thread: unchanged means nothing
    // moved anywhere in the thread's engines.
    static std::uint64_t worldChanges();
    // While watched (by the colliders following it), each world pose change is noted in the
    // engine's list of moved transforms (Engine::movedTransforms), once until that is cleared.
    void watch() { ++watchers_; }
    void unwatch() {
        if (watchers_ > 0) --watchers_;
    }
    // Once a layout compares this transform's local position, each change of it is counted in
    // layoutMoves() (per thread): an unchanged count means no such position moved.
    void watchLocalPosition() { layoutWatched_ = true; }
    static std::uint64_t layoutMoves();

  private:
    enum : std::uint8_t { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16 };
    const glm::mat4& worldMatrix() const;
    GameObject* owner_;
    mutable std::uint8_t cached_ = 0;
    std::uint64_t worldVersion_ = 0;
    std::uint64_t notedIn_ = 0;  // the engine's moved-list round it was last noted in
    std::uint32_t watchers_ = 0;
    bool layoutWatched_ = false;
    mutable glm::mat4 matrix_{1};
    mutable glm::mat4 inverse_{1};
    mutable Vec3 position_{0, 0, 0};
    mutable Quat rotation_{1, 0, 0, 0};
    mutable Vec3 scale_{1, 1, 1};
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace canopy
