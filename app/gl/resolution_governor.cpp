#include "gl/resolution_governor.h"

#include <algorithm>
#include <cmath>

namespace canopy::desktop {

float ResolutionGovernor::add(double milliseconds) {
    window_.push_back(milliseconds);
    constexpr size_t kFrames = 20;
    if (window_.size() < kFrames) return scale_;
    // The second slowest of twenty: the 90th percentile, deaf to a single hitch.
    std::sort(window_.begin(), window_.end());
    const double slow = window_[kFrames - 2];
    window_.clear();
    float next = scale_;
    // A step up costs about a tenth more: one from under four fifths of the budget stays in it.
    if (slow > budget_)
        next = scale_ * 0.9f;
    else if (slow < budget_ * 0.8)
        next = scale_ * 1.05f;
    // In steps of 1/32, so the target is not remade for a hair's change.
    next = std::round(std::clamp(next, lowest_, 1.0f) * 32.0f) / 32.0f;
    scale_ = next;
    return scale_;
}

}  // namespace canopy::desktop
