#pragma once
// Frame times of a run and what the frames drew: p50/p95/p99 and the longest frame, with the
// mean draw calls, instances and UI draw-list size, printed as one report at the end.
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace canopy::desktop {

struct FrameCounts {
    int drawCalls = 0;      // world draw calls (instanced batches, shadow pass included)
    int instances = 0;      // world instances drawn
    int stateChanges = 0;   // program, texture, vertex-array and blend/depth changes
    int shadowRedraws = 0;  // times the shadow of what stands still was drawn again
    int uiCommands = 0;     // ImGui draw commands
    int uiVertices = 0;     // ImGui vertices
    int hudPictured = 0;    // 1 when the HUD was laid from its picture
    float worldScale = 1;   // share of the window's size the world was drawn at
};

class FrameStats {
  public:
    // One frame: its wall time from the start of the previous one, and what it drew.
    void add(double milliseconds, const FrameCounts& counts);
    size_t frames() const { return times_.size(); }
    // The q-th quantile (0..1) of the frame times by the nearest-rank rule; 0 without frames.
    double quantile(double q) const;
    double longest() const;
    // "frames N p50 X p95 X p99 X max X ms draws D instances I states S shadow-redraws R
    // ui-commands C ui-vertices V scale S", one line (counts are means per frame).
    void write(std::ostream& out) const;

  private:
    std::vector<double> times_;
    double scales_ = 0;
    std::int64_t draws_ = 0, instances_ = 0, states_ = 0, shadowRedraws_ = 0, uiCommands_ = 0,
                 uiVertices_ = 0, hudPictured_ = 0;
};

}  // namespace canopy::desktop
