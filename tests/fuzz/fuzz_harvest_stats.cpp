// The harvest statistics file "PlantExtractInfo" as the gameplay scene reads it at start.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    fuzz::Game& game = fuzz::Game::instance();
    // The copies of refused texts are numbered and kept for good: one run's would pile up.
    for (const auto& e : std::filesystem::directory_iterator(game.dataDir()))
        if (e.path().filename().string().starts_with("PlantExtractInfo.bad-"))
            std::filesystem::remove(e.path());
    fuzz::writeFile(game.dataDir() / "PlantExtractInfo", fuzz::bytes(data, size));
    game.startAndSave(static_cast<int>(size % 4), 1);
    return 0;
}
