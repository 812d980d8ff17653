// The shelf files as the next start finds them: "PotNumber0" to "PotNumber3", an interrupted
// commit's note and one half-written shelf, parts of the input cut at "\n--\n". The gameplay
// scene restores the room from them and plays a second (the restored pots' growth and catch-up
// run), and the room is saved again; the files it writes must read back as shelf records.
#include <cstdlib>

#include "core/GrowRoomRecords.h"
#include "core/JsonHelper.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

const char* const kFiles[] = {"PotNumber0", "PotNumber1",      "PotNumber2",
                              "PotNumber3", "PotNumberCommit", "PotNumber1_new"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    fuzz::Game& game = fuzz::Game::instance();
    const auto dir = game.dataDir();
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("PotNumber", 0) == 0)
            std::filesystem::remove(e.path());
    const auto inputs = fuzz::parts(fuzz::bytes(data, size), std::size(kFiles));
    for (std::size_t i = 0; i < inputs.size(); ++i) fuzz::writeFile(dir / kFiles[i], inputs[i]);

    game.startAndSave(static_cast<int>(size % 4), 60);

    for (int k = 0; k < 4; ++k) {
        const auto text = files::read(dir / ("PotNumber" + std::to_string(k)));
        if (text && !JsonHelper::TryFromJson<ShelfData>(*text)) std::abort();
    }
    return 0;
}
