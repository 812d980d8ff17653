#pragma once
// The little physics the game asks for: oriented boxes, a look ray against them, and trigger
// volumes that report who came in, stayed and left. Exact tests, no simulation.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace canopy {

struct BoxShape {
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.5f};     // negative sizes are taken as positive
    glm::quat rotation{1, 0, 0, 0};  // normalised when stored
    int layer = 0;                   // 0..31; any other layer is hit by no mask
    std::string tag;
    bool enabled = true;
    bool isTrigger = false;
    uint64_t user = 0;  // whatever the owner wants back from a hit
};

struct RayHit {
    int box = -1;
    uint64_t user = 0;
    float distance = 0;  // along the normalised direction
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // outward normal of the face entered
};

enum class TriggerPhase { Enter, Stay, Exit };

// One overlapping pair. `trigger` is the trigger box (the lower id when both are triggers).
// Tags and user ids are copies, so an Exit for a removed box still says what it was.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    int trigger = -1;
    int other = -1;
    uint64_t triggerUser = 0;
    uint64_t otherUser = 0;
    std::string triggerTag;
    std::string otherTag;
};

class PhysicsWorld {
  public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // -1 (and a log line) for a box with a non-finite centre, size or rotation. Ids are not reused.
    int addBox(const BoxShape& shape);
    // Replaces everything about the box; false for an unknown id or a non-finite shape.
    bool updateBox(int id, const BoxShape& shape);
    bool setPose(int id, glm::vec3 centre, glm::quat rotation);
    void removeBox(int id);
    void setEnabled(int id, bool enabled);
    const BoxShape* box(int id) const;  // null for an unknown id
    size_t boxCount() const { return boxes_.size(); }

    // The nearest enabled box on a layer in the mask that the ray enters within maxDistance
    // (inclusive; grazing a face or an edge counts). Triggers only when asked. A box the origin
    // is inside is skipped, as a look ray from inside a room volume or the player's own body must
    // see past it; an origin on a face, looking in, hits at distance 0.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  uint32_t layerMask = kAllLayers,
                                  bool includeTriggers = false) const;

    // Pairs of enabled boxes, at least one a trigger, whose volumes overlap or touch. Compared
    // with the previous call: Enter for new pairs, Stay for continuing ones, Exit for pairs that
    // ended, also by disabling, removal or a box no longer being a trigger. Exits come first,
    // then the rest, each in id order.
    std::vector<TriggerEvent> stepTriggers();

    // Enabled boxes on a layer in the mask whose volumes overlap or touch `probe` (its enabled
    // flag and layer are ignored), in id order. Triggers only when asked.
    std::vector<int> overlapBox(const BoxShape& probe, uint32_t layerMask = kAllLayers,
                                bool includeTriggers = false) const;

  private:
    struct Entry {
        int id = -1;
        BoxShape shape;
        glm::mat3 axes{1.0f};  // columns: the box's axes in world space
        glm::vec3 aabbMin{0.0f}, aabbMax{0.0f};
        float reach = 0;       // length of the half extents: no point of the box is farther out
        uint64_t changed = 0;  // the revision of its last change
    };
    struct Contact {
        int trigger = -1, other = -1;
        uint64_t triggerUser = 0, otherUser = 0;
        std::string triggerTag, otherTag;
    };

    static bool prepare(Entry& e, const BoxShape& shape, bool warnLayer);
    static bool overlap(const Entry& a, const Entry& b);
    // The contact of two boxes as stepTriggers() counts them: one enabled trigger (the lower id
    // of two) and another enabled box whose volume overlaps or touches it.
    static std::optional<Contact> contactOf(const Entry& a, const Entry& b);
    Entry* find(int id);

    // Per box, in the order of boxes_: what a ray looks at before the box itself (a ray skips
    // most boxes on these alone).
    struct Reach {
        glm::vec3 centre{0.0f};
        float reach = 0;
        int layer = 0;
        bool enabled = false, isTrigger = false;
    };
    static Reach reachOf(const Entry& e) {
        return {e.shape.centre, e.reach, e.shape.layer, e.shape.enabled, e.shape.isTrigger};
    }
    std::vector<Entry> boxes_;
    std::vector<Reach> reaches_;
    std::unordered_map<int, size_t> index_;
    std::map<uint64_t, Contact> contacts_;  // by (lower id, higher id)
    int nextId_ = 0;
    // Counts box changes; contacts found at an unchanged count are the same again, and a pair of
    // boxes neither of which changed since the contacts were found keeps its contact or its lack.
    uint64_t revision_ = 0, contactsRevision_ = 0;
    bool contactsKnown_ = false;
    std::vector<const Entry*> triggers_;  // scratch of the contact search
};

}  // namespace canopy
