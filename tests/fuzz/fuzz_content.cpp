// A content file as a broken or hand-edited install leaves it: the input's first byte picks one
// of the game's JSON files (materials, the scene list and the scenes, the country tiers, the
// shop's panels, the templates), the rest replaces its text, and the game starts on the scene
// the second byte picks and plays a few frames, so the operations the files bind are called with
// the arguments they give. The game may refuse to start, or stop with an error as the driver
// reports it; it must not crash.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/content_folder.h"
#include "platform/device.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

struct Content {
    fs::path root;
    std::vector<fs::path> files;  // relative, sorted
};

const Content& content() {
    static const Content c = [] {
        Content out;
        out.root = canopy::fuzz::scratch() / "content";
        fs::copy(canopy::findContentFolder(), out.root, fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(out.root))
            if (e.is_regular_file() && e.path().extension() == ".json")
                out.files.push_back(fs::relative(e.path(), out.root));
        std::sort(out.files.begin(), out.files.end());
        return out;
    }();
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    if (size < 2) return 0;
    const Content& c = content();
    const fs::path file = c.root / c.files[data[0] % c.files.size()];
    const auto original = files::read(file);
    fuzz::writeFile(file, fuzz::bytes(data + 2, size - 2));

    const fs::path dataDir = fuzz::scratch() / "content-data";
    fs::remove_all(dataDir);
    GameHostOptions options;
    options.dataDir = dataDir;
    options.contentDir = c.root;
    options.scene = data[1] % 3;
    try {
        GameHost host(options);
        if (host.start())
            for (int i = 0; i < 10 && !quitRequested(); ++i) host.frame(GameHost::kHeadlessDelta);
        host.shutdown();
    } catch (const std::exception&) {
        // The driver ends the run with one line for an error the game lets escape.
    }
    clearQuitRequest();
    fuzz::writeFile(file, original.value_or(std::string()));
    return 0;
}
