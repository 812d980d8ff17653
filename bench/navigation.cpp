// One crowd update with a shop's worth of customers walking, as a share of a 60 Hz frame.
#include "platform/navigation.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using canopy::AgentParams;
using canopy::NavCrowd;
using canopy::NavGeometry;
using canopy::NavMesh;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kAgents = 12;

// Points spread over the floor on both sides of the counter; agents walk between them.
constexpr std::array<glm::vec3, 8> kPoints{
    {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}, {0, 0, -6}, {0, 0, 6}, {-6, 0, 0}, {6, 0, 0}}};

std::unique_ptr<NavMesh> shopFloor() {
    NavGeometry g;
    g.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    g.indices = {0, 2, 1, 0, 3, 2};
    g.obstacles.push_back({{0, 1.5f, 0}, {3, 1.5f, 1}, 0});         // counter
    g.obstacles.push_back({{-5, 1.0f, 5}, {1, 1.0f, 0.5f}, 0.6f});  // shelf
    g.obstacles.push_back({{5, 1.0f, -5}, {1, 1.0f, 0.5f}, -0.4f});
    return NavMesh::build(g, canopy::NavBuildSettings{});
}

void BM_CrowdStep12Walking(benchmark::State& state) {
    auto mesh = shopFloor();
    NavCrowd crowd(*mesh, kAgents);
    std::array<int, kAgents> ids{};
    std::array<size_t, kAgents> next{};
    for (int i = 0; i < kAgents; ++i) {
        ids[i] =
            crowd.addAgent(kPoints[i % kPoints.size()] + glm::vec3(0.3f * i, 0, 0), AgentParams{});
        next[i] = (i + 3) % kPoints.size();
        crowd.setDestination(ids[i], kPoints[next[i]]);
    }
    // Warm up so the numbers are for walking agents, not the first path searches.
    for (int i = 0; i < 50; ++i) crowd.step(NavCrowd::kDefaultStep);
    for (auto _ : state) {
        crowd.step(NavCrowd::kDefaultStep);
        // What the game does per frame: check arrival, send on to the next point.
        for (int i = 0; i < kAgents; ++i) {
            if (!crowd.pathPending(ids[i]) && crowd.remainingDistance(ids[i]) < 0.5f) {
                next[i] = (next[i] + 1) % kPoints.size();
                crowd.setDestination(ids[i], kPoints[next[i]]);
            }
        }
        benchmark::ClobberMemory();
    }
    // Seconds per step as a percentage of the frame time (0.5 = half a percent of a frame).
    state.counters["frame_percent"] =
        benchmark::Counter(kFrameSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdStep12Walking)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
