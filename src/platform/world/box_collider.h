#pragma once
// An oriented box in the physics world, following its object's transform (centre and size are
// local, scaled by the object's scale). Disabling the component or deactivating the object takes
// the box out of ray casts and ends its trigger contacts (listeners still hear the exit).
#include <cstdint>
#include <limits>
#include <string>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace canopy {

class BoxCollider : public Component {
  public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool isTrigger = false;

    // World-space shape as it is now (transform, layer, tag, flags).
    BoxShape worldShape() const;
    // Id of the box in the physics world; -1 before the collider was first enabled.
    int boxId() const { return box_; }
    // Whether the world shape may differ from the one last handed to the physics world (it
    // moved, or a field, flag, layer or tag changed); noteSynced() after handing it over. Flags,
    // layers and tags are compared only when `structureChanged` (the engine's count moved).
    bool shapeChanged(bool structureChanged = true) const;
    // Only the collider's own fields (centre, size, trigger) against the last handed shape.
    bool fieldsChanged() const {
        return syncedCenter_ != center || syncedSize_ != size || syncedTrigger_ != isTrigger;
    }
    void noteSynced();

    static void describe(Fields<BoxCollider>& f) {
        f.field("center", &BoxCollider::center)
            .field("size", &BoxCollider::size)
            .field("isTrigger", &BoxCollider::isTrigger);
    }

  protected:
    void onEnable() override;
    void onDestroy() override;

  private:
    int box_ = -1;
    std::uint64_t syncedPose_ = std::numeric_limits<std::uint64_t>::max();
    Vec3 syncedCenter_{0, 0, 0}, syncedSize_{0, 0, 0};
    int syncedLayer_ = 0;
    bool syncedTrigger_ = false, syncedEnabled_ = false;
    std::string syncedTag_;
};

// Inline: every sync asks it of every collider.
inline bool BoxCollider::shapeChanged(bool structureChanged) const {
    if (syncedPose_ != transform().worldVersion() || syncedCenter_ != center ||
        syncedSize_ != size || syncedTrigger_ != isTrigger)
        return true;
    return structureChanged && (syncedLayer_ != gameObject().layer() ||
                                syncedEnabled_ != (isActiveAndEnabled() && !isDestroying()) ||
                                syncedTag_ != gameObject().tag());
}

// Game code names colliders generically; boxes are the only kind here.
using Collider = BoxCollider;

}  // namespace canopy
