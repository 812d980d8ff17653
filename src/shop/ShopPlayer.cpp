/*
 * Positions, locks and frames the player for serving, and picks and plays the customers' voice
 * sounds. The helpers keep no state of their own: they look up the body, controller, camera and
 * sounds on each call, and a missing one turns the call into a no-op or a null result.
 */
#include "shop/ShopPlayer.h"

#include "core/GameController.h"
#include "core/GameHooks.h"
#include "platform/tween.h"
#include "platform/world/audio_source.h"
#include "platform/world/camera.h"
#include "platform/world/first_person_controller.h"
#include "shop/CustomerFlow.h"
#include "ui/SoundManager.h"

namespace canopy::shop {

GameObject* playerBody(GameController& gm) {
    if (GameObject* body = gm.player.get()) return body;
    return lookRayBody();
}

// Sets two separate switches. setControllerEnabled touches only the second, so enabling the
// controller through it does not itself clear movementLocked.
void lockPlayer(GameController& gm) {
    if (FirstPersonController* c = gm.fps.get()) {
        c->movementLocked = true;
        c->setEnabled(false);
    }
}

void setControllerEnabled(GameController& gm, bool enabled) {
    if (FirstPersonController* c = gm.fps.get()) c->setEnabled(enabled);
}

void setPlayerHeight(GameController& gm, float worldY) {
    if (GameObject* body = playerBody(gm)) {
        // Only the height is replaced; x and z keep their current values.
        Vec3 p = body->transform().position();
        p.y = worldY;
        body->transform().setPosition(p);
    }
}

void setFieldOfView(float fov) {
    if (Camera* cam = Camera::main()) cam->fieldOfView = fov;
}

void tweenFieldOfView(float to) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The tween outlives this call, so its callback goes through a Ref and skips the step if the
    // camera has gone.
    Ref<Camera> ref(cam);
    tween::value(cam->gameObject(), cam->fieldOfView, to, 1.0f, [ref](float fov) {
        if (Camera* c = ref.get()) c->fieldOfView = fov;
    });
}

void moveToServingSpot(GameController& gm, int slot) {
    GameObject* body = playerBody(gm);
    const std::vector<WaitingSlotData>& slots = CustomerFlow::of(gm).emptySlots;
    // A slot of -1 or one past the list leaves the player in place.
    if (!body || slot < 0 || slot >= static_cast<int>(slots.size())) return;
    GameObject* place = slots[static_cast<std::size_t>(slot)].Slot.get();
    GameObject* spot = place ? place->child(0) : nullptr;
    if (!spot) return;
    tween::move(*body, spot->transform().position(), 1.0f);
    tween::rotate(*body, spot->transform().eulerAngles(), 1.0f);
}

AudioSource* voiceOf(Voice voice, Gender gender) {
    SoundManager* s = SoundManager::Instance();
    if (!s) return nullptr;
    const bool female = gender == Gender::Female;
    switch (voice) {
        case Voice::Hey:
            return (female ? s->HeyFemale : s->HeyMale).get();
        case Voice::ThankYou:
            return (female ? s->ThankYouFemale : s->ThankYouMale).get();
        case Voice::Reject:
            return (female ? s->RejectFemale : s->RejectMale).get();
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

void play(AudioSource* source) {
    if (!source) return;
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySound(source);
    else
        source->play();
}

void stop(AudioSource* source) {
    if (source) source->stop();
}

// Stops both voices, so the caller need not know which customer was speaking.
void stopGreetings() {
    stop(voiceOf(Voice::Hey, Gender::Male));
    stop(voiceOf(Voice::Hey, Gender::Female));
}

}  // namespace canopy::shop
