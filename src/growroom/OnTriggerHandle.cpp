/*
 * Passes trigger callbacks on to scene-bound events after a tag check, and also holds
 * SwitchBoard's per-frame spin.
 */
#include "growroom/OnTriggerHandle.h"

#include "growroom/SwitchBoard.h"
#include "platform/engine.h"
#include "platform/world/box_collider.h"

namespace canopy {

// One exact, case-sensitive match is enough; with no Tags the relay stays silent.
bool OnTriggerHandle::matches(const BoxCollider& other) const {
    const std::string& tag = other.gameObject().tag();
    for (const auto& t : Tags)
        if (t == tag) return true;
    return false;
}

void OnTriggerHandle::onTriggerEnter(BoxCollider& other) {
    if (matches(other)) TriggerEnter.invoke();
}
void OnTriggerHandle::onTriggerStay(BoxCollider& other) {
    if (matches(other)) TriggerStay.invoke();
}
void OnTriggerHandle::onTriggerExit(BoxCollider& other) {
    if (matches(other)) TriggerExit.invoke();
}

void SwitchBoard::update() {
    const float dt = engine().clock().deltaTime();
    transform().rotate({0, 0, RotationSpeed * dt});
    if (FanState) {
        // The speed moves by 1 per call, not per second, and the clamp stops it exactly at
        // Maxspeed or, when switched off, at 0.
        if (RotationSpeed < Maxspeed)
            RotationSpeed = RotationSpeed + 1 > Maxspeed ? Maxspeed : RotationSpeed + 1;
    } else if (RotationSpeed > 0) {
        RotationSpeed = RotationSpeed - 1 < 0 ? 0 : RotationSpeed - 1;
    }
}

}  // namespace canopy
