#pragma once
// What the driver reaches through the UI model, the camera and the input layer: pressing a
// button, reading a text, aiming the view and driving the player's input. Kept apart from the
// script runner so the runner only speaks in objects and results.
#include <optional>
#include <string>

#include "platform/math.h"

namespace canopy {
class Engine;
class GameObject;
}  // namespace canopy

namespace canopy::sim {

struct Outcome {
    bool ok = true;
    std::string message;  // what happened, or why not
    // The message is a command result (printed even by a quiet run), not a note.
    bool result = false;
};

// A tap on the object's button, as a player would make it.
Outcome pressButton(Engine& engine, GameObject& object);
// The content of the object's text, if it has one.
std::optional<std::string> textOf(const GameObject& object);
// Turns the player's body (yaw) and camera (pitch) so the main camera looks at the object.
Outcome aimAt(Engine& engine, GameObject& target);

// The player's input as a front end would feed it, held between frames: the "Interact" button,
// the movement stick and look motion. The host clears the per-frame edges after each frame.
class InputDriver {
  public:
    explicit InputDriver(Engine& engine) : engine_(engine) {}
    void setInteract(bool down);
    // Stick deflection, -1..1 each: x right, z forward.
    void setMove(float x, float z);
    // Look by these degrees on the next frame; empty, or why the view cannot turn.
    std::string turn(float yawDegrees, float pitchDegrees);
    // Hands the held input to the game; called before every frame.
    void beforeFrame();

  private:
    Engine& engine_;
    bool interact_ = false;
    float moveX_ = 0, moveZ_ = 0;
    Vec2 lookPixels_{0, 0};
};

}  // namespace canopy::sim
