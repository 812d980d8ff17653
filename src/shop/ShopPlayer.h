#pragma once
// The player as the shop floor moves it: locked at the counter while serving, the camera's field
// of view, the serving spot of a slot, and the sounds of a customer's voice.
#include "core/SharedTypes.h"
#include "platform/math.h"

namespace canopy {

class AudioSource;
class GameController;
class GameObject;

namespace shop {

// The player's body (the look-ray's object), or null.
GameObject* playerBody(GameController& gm);
// Movement locked and the first-person controller off.
void lockPlayer(GameController& gm);
void setControllerEnabled(GameController& gm, bool enabled);
// The player's height in the world while holding an item at the counter.
void setPlayerHeight(GameController& gm, float worldY);
// Main camera field of view at once, or over one second.
void setFieldOfView(float fov);
void tweenFieldOfView(float to);
// Moves and turns the player to the serving spot of slot `slot` (its first child) in 1 s.
void moveToServingSpot(GameController& gm, int slot);

enum class Voice { Hey, ThankYou, Reject };
AudioSource* voiceOf(Voice voice, Gender gender);
void play(AudioSource* source);
void stop(AudioSource* source);
// Stops both greetings.
void stopGreetings();

}  // namespace shop
}  // namespace canopy
