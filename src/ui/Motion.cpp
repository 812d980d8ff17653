/*
 * Moves scene objects by per-frame steps or by looping tweens. Rotator turns a little each frame,
 * DropInMove either eases onto its end point or hands a ping-pong move to the tween engine, and
 * DownArrowEffect bobs along local z while facing the player.
 */
#include <algorithm>

#include "platform/engine.h"
#include "platform/tween.h"
#include "ui/DownArrowEffect.h"
#include "ui/DropInMove.h"
#include "ui/Rotator.h"

namespace canopy {

void Rotator::update() {
    transform().rotate({0, 0, RotationSpeed * engine().clock().deltaTime()});
}

void DropInMove::start() {
    startPoint_ = transform().position();
    GameObject* end = endPos.get();
    if (!end) return;
    const Vec3 target = end->transform().position();
    transform().setPosition(target + Vec3{0, 2, 0});
    // Lies one second ahead, so t in update() stays clamped at 0 and the object hovers for that
    // second.
    startTime = static_cast<float>(engine().clock().time()) + 1.0f;
    totalDistance = glm::distance(transform().position(), target);
    if (repeatable) {
        transform().setPosition(startPoint_);
        // Time for one leg: duration 3 at speed 2 gives 1.5 seconds.
        const float seconds = speed > 0 ? duration / speed : duration;
        tween::move(gameObject(), target, seconds).setLoopPingPong();
    }
}

void DropInMove::update() {
    if (repeatable) return;
    GameObject* end = endPos.get();
    if (!end || totalDistance <= 0) return;
    const float now = static_cast<float>(engine().clock().time());
    // t is a share of the gap still left, not of the whole path, so the object arrives sooner than
    // a linear move would. At t = 1 it sits exactly on the end point.
    const float t = std::clamp((now - startTime) * speed / totalDistance, 0.0f, 1.0f);
    const Vec3 from = transform().position();
    transform().setPosition(from + (end->transform().position() - from) * t);
}

void DownArrowEffect::start() {
    _defaultYPos = transform().localPosition().z;
    if (autoPlayEffect) bob();
}

void DownArrowEffect::PlayEffect() {
    if (!autoPlayEffect) bob();
}

void DownArrowEffect::bob() {
    // INT_MAX means no tween yet. The old one is cancelled so that two never drive the same z.
    if (tweenId != INT_MAX) tween::cancel(tweenId);
    GameObject& self = gameObject();
    const float from = transform().localPosition().z;
    tweenId = tween::value(self, from, zPosition, 0.5f,
                           [ref = Ref<GameObject>(self)](float z) {
                               if (GameObject* o = ref.get()) {
                                   Vec3 p = o->transform().localPosition();
                                   p.z = z;
                                   o->transform().setLocalPosition(p);
                               }
                           })
                  .setLoopPingPong()
                  .id();
}

void DownArrowEffect::PauseEffect() {
    if (tweenId != INT_MAX) tween::pause(tweenId);
}

void DownArrowEffect::ResumeEffect() {
    if (tweenId != INT_MAX) tween::resume(tweenId);
}

void DownArrowEffect::update() {
    if (GameObject* player = _Player.get()) transform().lookAt(player->transform().position());
}

}  // namespace canopy
