// How the world looks in the real client under Xvfb: a shelf restored with plants at four
// stages (a ripe one among them) seen from the aisle. The frame must not blow out to white (the
// ripe glow stays within the lit colour) and no piece of a plant may be drawn below the shelf
// top it stands on (the client's render report lists what it drew).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("canopy-look-" + std::to_string(rd()));
        fs::create_directories(path / "data");
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Shelf 0 with a pot of each kind, sown with four strains at growth values from just sown
// (100) to ripe (1), watered, as the game saves them.
void writeShelf(const fs::path& data) {
    const float blend[4] = {100, 65, 30, 1};
    std::ofstream out(data / "PotNumber0");
    out << R"({"Items": [{"ShelfID": 0, "ShelfPotData": [)";
    for (int i = 0; i < 4; ++i) {
        if (i) out << ", ";
        out << R"({"PotType": )" << i << R"(, "PositionNumber": )" << i
            << R"(, "TotalActionOnPot": 1, "SeedType": )" << i << R"(, "SeedBlendValue": )"
            << blend[i]
            << R"(, "waterBottleAddedInPot": 1, "sliderValue": 0.5, "isNutrientAdded": false,)"
            << R"( "nutrientid": -1, "GameExitTime": "2027-01-01T00:00:00.000Z",)"
            << R"( "timeTOPlantSead": 10.0, "timebeforeBooster": 10.0, "plantHarvestFromPot": 0,)"
            << R"( "TotalPlantCost": 0.0})";
    }
    out << "]}]}";
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// The largest 4-connected patch of pixels at or near white (the old ripe glow came out at
// (240..255, 255, 240..255)).
size_t largestWhitePatch(const Frame& f) {
    std::vector<char> seen(static_cast<size_t>(f.width * f.height), 0);
    auto white = [&](int i) {
        const unsigned char* p = &f.rgb[static_cast<size_t>(i) * 3];
        return p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
    };
    size_t best = 0;
    std::vector<int> stack;
    for (int start = 0; start < f.width * f.height; ++start) {
        if (seen[static_cast<size_t>(start)] || !white(start)) continue;
        size_t size = 0;
        stack.assign(1, start);
        seen[static_cast<size_t>(start)] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++size;
            const int x = i % f.width, y = i / f.width;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= f.width || ny >= f.height) continue;
                const int j = ny * f.width + nx;
                if (!seen[static_cast<size_t>(j)] && white(j)) {
                    seen[static_cast<size_t>(j)] = 1;
                    stack.push_back(j);
                }
            }
        }
        best = std::max(best, size);
    }
    return best;
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

TEST(DesktopLook, RestoredShelfIsLitWithoutBlowingOutAndPlantsStayAboveTheShelf) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY (tools/test.sh runs the tests under xvfb-run)";
    Folder dir;
    // A store that has seen the tutorial through comes first: shelf files beside a store with
    // no progress are an earlier game's, and the start-up keeps them aside instead of placing them.
    std::ofstream(dir.path / "store.txt") << "kv set tuotorialComplete 1\n";
    const std::string first = "SDL_AUDIODRIVER=dummy " + quoted(CANOPY_DESKTOP_PATH) +
                              " --data-dir " + quoted((dir.path / "data").string()) +
                              " --script " + quoted((dir.path / "store.txt").string()) +
                              " > /dev/null 2>&1";
    ASSERT_EQ(std::system(first.c_str()), 0);
    writeShelf(dir.path / "data");
    const fs::path png = dir.path / "shelf.png", report = dir.path / "report.txt";
    std::ofstream(dir.path / "script.txt")
        << "kv set tuotorialComplete 1\n"
           "scene 2\n"
           "wait 1\n"
           "aim GrowRoom/ShopDoorway\n"
           "move 0 1 2.0\n"
           "aim GrowRoom/Shelf0/Place2\n"
           "move 0 1 0.9\n"
           "aim GrowRoom/Shelf0/Place3\n"
           "wait 1.5\n"
           "screenshot "
        << png.string() << "\nrender-report " << report.string() << "\n";
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + quoted(CANOPY_DESKTOP_PATH) +
                            " --data-dir " + quoted((dir.path / "data").string()) +
                            " --seed 4 --script " + quoted((dir.path / "script.txt").string()) +
                            " > " + quoted((dir.path / "out.txt").string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(dir.path / "out.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.str();

    Frame f;
    int channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &f.width, &f.height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    f.rgb.assign(pixels, pixels + static_cast<size_t>(f.width * f.height) * 3);
    stbi_image_free(pixels);
    // Small white glyphs and highlights are fine; a blob of a thousandth of the frame is not.
    const size_t limit = static_cast<size_t>(f.width * f.height) / 1000;
    EXPECT_LT(largestWhitePatch(f), limit) << "a large region is clipped to white";

    // Every stem, leaf and bud the client drew sits above the shelf top (0.85 m).
    std::ifstream in(report);
    std::string line;
    int plantPieces = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string model, low;
        float lowest = 0;
        words >> model >> low >> lowest;
        if (model != "stem" && model != "leaf" && model != "bud") continue;
        ++plantPieces;
        EXPECT_GE(lowest, 0.85f) << line;
    }
    EXPECT_GE(plantPieces, 4 * 3) << "the four plants are drawn:\n" << out.str();
}

}  // namespace
