// The harvest statistics file "PlantExtractInfo" as the gameplay scene reads it at start.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    fuzz::Game& game = fuzz::Game::instance();
    std::filesystem::remove(game.dataDir() / "PlantExtractInfo.bad");
    fuzz::writeFile(game.dataDir() / "PlantExtractInfo", fuzz::bytes(data, size));
    game.startAndSave(static_cast<int>(size % 4), 1);
    return 0;
}
