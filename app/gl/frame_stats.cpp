/*
 * Collects one time and one set of counts per frame and prints them as a single line. Times are
 * kept one by one because the quantiles need them sorted, while counts are only summed and divided
 * by the number of times when written.
 */
#include "gl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

namespace canopy::desktop {

void FrameStats::add(double milliseconds, const FrameCounts& c) {
    times_.push_back(milliseconds);
    draws_ += c.drawCalls;
    instances_ += c.instances;
    states_ += c.stateChanges;
    shadowRedraws_ += c.shadowRedraws;
    uiCommands_ += c.uiCommands;
    uiVertices_ += c.uiVertices;
    hudPictured_ += c.hudPictured;
    scales_ += c.worldScale;
}

double FrameStats::quantile(double q) const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: with 10 frames, q 0.5 gives rank 5 and index 4, and q 0.95 rounds 9.5 up
    // to rank 10, the longest. A q of 0 gives rank 0, which is taken as the first.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double FrameStats::longest() const {
    return times_.empty() ? 0 : *std::max_element(times_.begin(), times_.end());
}

void FrameStats::write(std::ostream& out) const {
    // Dividing by 1 lets a run without frames print zeros.
    const double n = times_.empty() ? 1 : static_cast<double>(times_.size());
    auto mean = [n](std::int64_t total) { return static_cast<double>(total) / n; };
    out << std::fixed << std::setprecision(2) << "frames " << times_.size() << " p50 "
        << quantile(0.5) << " p95 " << quantile(0.95) << " p99 " << quantile(0.99) << " max "
        << longest() << " ms draws " << mean(draws_) << " instances " << mean(instances_)
        << " states " << mean(states_) << " shadow-redraws " << mean(shadowRedraws_)
        << " ui-commands " << mean(uiCommands_) << " ui-vertices " << mean(uiVertices_)
        << " hud-pictured " << mean(hudPictured_) << " scale " << scales_ / n << "\n";
}

}  // namespace canopy::desktop
