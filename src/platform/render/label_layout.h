#pragma once
// Where the labels over the world (names, order bubbles, patience bars) go on screen. Each one
// is kept inside the safe part of the window (below the HUD's top bar) while the point it
// belongs to is on screen, and clear of the HUD's pieces and of the labels of nearer objects
// where there is room near by: a farther label moves,
// up by preference, else sideways, down last. Nearer labels win, by distance then by the order
// they are given in; a label keeps its place and its rank against small changes, so labels
// over people walking side by side do not trade places or hop from frame to frame.
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace canopy::render {

// A rectangle on screen, y down.
struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    ScreenBox moved(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    // The area two boxes share once each is grown by `gap` on every side.
    float overlap(const ScreenBox& o, float gap = 0) const;
};

struct LabelPlace {
    ScreenBox box;              // where it projects
    Vec2 anchor{0};             // the projected point it belongs to
    float depth = 0;            // from the camera
    const void* key = nullptr;  // the same object from frame to frame
};

class LabelLayout {
  public:
    float gap = 4;  // kept between two labels
    // A label only changes its rank against another once their depths differ by this much.
    float depthHysteresis = 0.3f;
    // A moved label goes to another place (back home, say) only once that is clear by this
    // much more than `gap`.
    float homeClearance = 6;
    // How far a label may move to get clear, in its own larger side.
    float reachPerSize = 1.6f;

    // The offset of each label (in the order given) for this frame. `window` is the whole
    // window, `safe` the part of it labels may use, `keepClear` what they avoid as they avoid
    // nearer labels (the HUD's buttons and panels), `notInto` what a label is not moved under
    // but may stay under (a hint across the view).
    std::vector<Vec2> place(const std::vector<LabelPlace>& labels, const ScreenBox& window,
                            const ScreenBox& safe, const std::vector<ScreenBox>& keepClear = {},
                            const std::vector<ScreenBox>& notInto = {});

  private:
    struct Memory {
        float depth = 0;
        Vec2 offset{0};
        unsigned frame = 0;
    };
    std::unordered_map<const void*, Memory> memory_;
    unsigned frame_ = 0;
};

}  // namespace canopy::render
