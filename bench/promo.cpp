// Cross-promotion's main-thread costs against a 60 Hz frame (16.67 ms): reading the sample
// document, decoding a sample banner (512 x 256) and one at the 2048 x 2048 cap, and encoding a
// banner for the cache. Each benchmark reports its median and "frame_share" = median / 16.67 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "ads/CrossPromotionDocument.h"
#include "platform/files.h"
#include "platform/image_codec.h"

namespace {

using namespace canopy;

constexpr double kFrameSeconds = 1.0 / 60.0;

void reportFrameShare(benchmark::State& state) {
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::string sample(const char* name) {
    return files::read(std::string(CANOPY_CONTENT_DIR) + "/../tests/ads/sample/" + name)
        .value_or("");
}

void BM_ReadSampleDocument(benchmark::State& state) {
    const std::string text = sample("AndroidCrossPromotion.json");
    for (auto _ : state) benchmark::DoNotOptimize(readCrossPromotion(text));
    reportFrameShare(state);
}

void BM_DecodeSampleBanner(benchmark::State& state) {
    const std::string png = sample("banner_skygarden.png");
    for (auto _ : state) benchmark::DoNotOptimize(decodeImage(png, {}));
    reportFrameShare(state);
}

// A picture at the pixel cap, with some detail so it compresses like a banner.
void BM_DecodeBannerAtThePixelCap(benchmark::State& state) {
    Texture big;
    big.width = big.height = 2048;
    big.rgba.resize(2048u * 2048u * 4u);
    for (std::size_t i = 0; i < big.rgba.size(); ++i)
        big.rgba[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    const std::string png = encodePng(big);
    ImageLimits limits;
    limits.maxBytes = png.size();
    for (auto _ : state) benchmark::DoNotOptimize(decodeImage(png, limits));
    reportFrameShare(state);
}

void BM_EncodeSampleBannerForTheCache(benchmark::State& state) {
    const auto banner = decodeImage(sample("banner_skygarden.png"), {}).texture;
    for (auto _ : state) benchmark::DoNotOptimize(encodePng(*banner));
    reportFrameShare(state);
}

}  // namespace

BENCHMARK(BM_ReadSampleDocument)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodeSampleBanner)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodeBannerAtThePixelCap)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeSampleBannerForTheCache)->Repetitions(5)->ReportAggregatesOnly(true);
