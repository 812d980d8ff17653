#pragma once
// A debugging probe for merging pot parts: it reports what touches it. The physics here has no
// solid collisions, so trigger contacts stand in for them.
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/world/trigger_listener.h"

namespace canopy {

class PotMergeProbe : public Component, public TriggerListener {
  public:
    bool check1 = false;
    bool check2 = false;

    void OnCollisionEnter(GameObject& other);
    void onTriggerEnter(BoxCollider& other) override;

    static void describe(Fields<PotMergeProbe>& f) {
        f.field("check1", &PotMergeProbe::check1).field("check2", &PotMergeProbe::check2);
    }
};

}  // namespace canopy
