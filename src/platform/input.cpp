/*
 * Keeps the current engine's buttons, axes and pointers between the front end's writes and the
 * game's reads. Writers turn raw events into lasting state plus per-frame edges and deltas, which
 * add up until endFrame() clears them. A lifted pointer stays listed until then, so readers can
 * still see its release.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>

#include "platform/services.h"

namespace canopy {

InputState& InputState::get() {
    auto& state = Services::current().input;
    if (!state) state = std::make_unique<InputState>();
    return *state;
}

void InputState::setAxis(const std::string& name, float value) {
    // NaN would pass through clamp unchanged; infinities also become 0, not 1.
    axes_[name] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

float InputState::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void InputState::setButton(const std::string& name, bool held) {
    Button& b = buttons_[name];
    // Edges come only from a change, so key repeats add none. A press and release within one frame
    // leave down and up both set, held false.
    if (held && !b.held) b.down = true;
    if (!held && b.held) b.up = true;
    b.held = held;
}

bool InputState::button(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && (it->second.held || it->second.down);
}

bool InputState::buttonDown(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool InputState::buttonUp(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

Pointer* InputState::find(int id) {
    for (auto& p : pointers_)
        if (p.id == id && !p.up) return &p;
    return nullptr;
}

const Pointer* InputState::pointer(int id) const {
    // The newest of that id: a pointer pressed again in the frame it was lifted is the new one.
    for (auto it = pointers_.rbegin(); it != pointers_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

void InputState::pointerDown(int id, Vec2 position) {
    if (Pointer* p = find(id)) {  // a lost release: start over
        p->up = true;
    }
    Pointer p;
    p.id = id;
    p.position = p.startPosition = position;
    p.down = true;
    pointers_.push_back(p);
}

void InputState::pointerMove(int id, Vec2 position) {
    if (Pointer* p = find(id)) {
        // Moves add up: x going 10, 14, 13 in one frame gives a delta of 3.
        p->delta += position - p->position;
        p->position = position;
    }
}

void InputState::pointerUp(int id, Vec2 position) {
    if (Pointer* p = find(id)) {
        p->delta += position - p->position;
        p->position = position;
        p->up = true;
    }
}

void InputState::capturePointer(int id) {
    if (Pointer* p = find(id)) p->captured = true;
}

void InputState::endFrame() {
    std::erase_if(pointers_, [](const Pointer& p) { return p.up; });
    for (auto& p : pointers_) {
        p.down = false;
        p.delta = Vec2(0);
    }
    // held survives, so a button kept down still reads as held next frame.
    for (auto& [name, b] : buttons_) b.down = b.up = false;
    lookDelta_ = Vec2(0);
}

void InputState::reset() {
    const Vec2 scale = dragLookScale_;
    *this = InputState();
    dragLookScale_ = scale;
}

}  // namespace canopy
