#pragma once
// What the player does, as the front ends (desktop client, headless driver) report it and the
// input components (joystick, look area, controller) read it. Front ends write events between
// frames and call endFrame() after each engine tick, which clears the per-frame edges and deltas.
//
// Screen positions are pixels with the origin at the bottom-left corner, y up (as cameras use).
#include <map>
#include <string>
#include <vector>

#include "platform/math.h"

namespace canopy {

// The button a front end holds down while the device's own back key (Android's) is down; the game
// reads it as its back key.
inline constexpr const char* kDeviceBackButton = "Escape";

struct Pointer {
    int id = 0;
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};  // where it went down
    Vec2 delta{0, 0};          // moved this frame
    bool down = false;         // went down this frame
    bool up = false;           // went up this frame (then it is gone after endFrame)
    bool captured = false;     // taken by an on-screen control; look areas ignore it
};

class InputState {
  public:
    static InputState& get();

    // Writers.
    void setAxis(const std::string& name, float value);  // clamped to -1..1
    void addLookDelta(Vec2 pixels) { lookDelta_ += pixels; }
    // What a drag on the look area turns per screen pixel, over the game's own sensitivity:
    // the front end's say (its pixels per CSS pixel, the player's sensitivity and invert).
    // 1, 1 unless a front end sets it; kept through reset().
    void setDragLookScale(Vec2 scale) { dragLookScale_ = scale; }
    Vec2 dragLookScale() const { return dragLookScale_; }
    void setButton(const std::string& name, bool held);
    void pointerDown(int id, Vec2 position);
    void pointerMove(int id, Vec2 position);
    void pointerUp(int id, Vec2 position);
    void capturePointer(int id);
    void endFrame();
    void reset();

    // Readers.
    float axis(const std::string& name) const;
    // "Horizontal" and "Vertical": keys or a game pad's stick.
    Vec2 moveAxes() const { return {axis("Horizontal"), axis("Vertical")}; }
    // Raw look motion this frame (a captured mouse), pixels.
    Vec2 lookDelta() const { return lookDelta_; }
    // Held; a press released again before the frame ran (a quick key tap) reads as held for
    // that one frame, so every press counts.
    bool button(const std::string& name) const;
    bool buttonDown(const std::string& name) const;  // pressed this frame
    bool buttonUp(const std::string& name) const;    // released this frame
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;

  private:
    struct Button {
        bool held = false, down = false, up = false;
    };
    Pointer* find(int id);

    std::map<std::string, float> axes_;
    std::map<std::string, Button> buttons_;
    std::vector<Pointer> pointers_;
    Vec2 lookDelta_{0, 0};
    Vec2 dragLookScale_{1, 1};
};

inline InputState& input() {
    return InputState::get();
}

}  // namespace canopy
