#pragma once
// Keeps a software-rendered frame inside its budget: the world is drawn at a share of the
// window's size that falls when the slow frames of the last third of a second run over the
// budget and rises again while they have room. It starts low, so the first frames are not the
// slowest of the run and the largest targets are made only when the frame has room for them.
// Hardware GL draws at the full size and never asks.
#include <vector>

namespace canopy::desktop {

class ResolutionGovernor {
  public:
    // The floor: at 14/32 of the window the leaves still show their teeth; below they blur.
    explicit ResolutionGovernor(double budgetMs = 15.0, float lowest = 0.4375f, float start = 0.5f)
        : budget_(budgetMs), lowest_(lowest), scale_(start) {}

    // One frame's wall time; returns the share to draw the next frames at.
    float add(double milliseconds);
    float scale() const { return scale_; }

  private:
    double budget_;
    float lowest_;
    float scale_;
    std::vector<double> window_;
};

}  // namespace canopy::desktop
