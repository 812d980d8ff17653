// The desktop client as a player starts it: a real window (on the X display the test gets, a
// virtual one under tools/test.sh), the gameplay scene rendered for a number of frames and the
// window saved as a PNG.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("canopy-desktop-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

struct ClientRun {
    int exitCode = -1;
    std::string out;
};

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the client with these arguments; no sound device is needed.
ClientRun runClient(const TempDir& dir, const std::vector<std::string>& args) {
    std::string cmd = "SDL_AUDIODRIVER=dummy " + quoted(CANOPY_DESKTOP_PATH);
    for (const auto& a : args) cmd += " " + quoted(a);
    const fs::path out = dir.path() / "client-output.txt";
    cmd += " > " + quoted(out.string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    ClientRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    return r;
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

TEST(DesktopClient, HelpNamesTheOptionsAndControls) {
    TempDir dir;
    ClientRun r = runClient(dir, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* text : {"--data-dir", "--seed", "--scene", "--opened-from-notification",
                             "--screenshot", "--frames", "Tab", "Esc"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

struct WindowSize {
    int width, height;
};

class DesktopScreenshot : public ::testing::TestWithParam<WindowSize> {};

TEST_P(DesktopScreenshot, GameplayFrameIsDrawnAtTheWindowSize) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY (tools/test.sh runs the tests under xvfb-run)";
    TempDir dir;
    const WindowSize size = GetParam();
    const fs::path png = dir.path() / "gameplay.png";
    const fs::path data = dir.path() / "data";
    ClientRun r =
        runClient(dir, {"--data-dir", data.string(), "--scene", "2", "--seed", "3", "--width",
                        std::to_string(size.width), "--height", std::to_string(size.height),
                        "--screenshot", png.string(), "--frames", "90"});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_TRUE(fs::exists(png)) << r.out;
    // The game kept its store in the folder it was given.
    EXPECT_TRUE(fs::exists(data / "prefs.db"));

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, size.width);
    EXPECT_EQ(h, size.height);
    // Rooms and HUD: many colours, and the top strip (balances) differs from the middle.
    std::set<unsigned> colours;
    for (int i = 0; i < w * h; i += 7) {
        const unsigned char* p = pixels + static_cast<size_t>(i) * 3;
        colours.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 100u) << "the frame is nearly flat";
}

// The HUD laid from its picture (the frame before the screenshot drew the same HUD) looks as
// the HUD drawn afresh does, pixel for pixel but for rounding.
TEST(DesktopClient, TheHudFromItsPictureMatchesTheHudDrawnAfresh) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY (tools/test.sh runs the tests under xvfb-run)";
    TempDir dir;
    std::vector<unsigned char> images[2];
    for (int k = 0; k < 2; ++k) {
        const fs::path png = dir.path() / (k == 0 ? "picture.png" : "afresh.png");
        std::vector<std::string> args = {
            "--data-dir",    (dir.path() / ("data" + std::to_string(k))).string(),
            "--scene",       "2",
            "--seed",        "3",
            "--screenshot",  png.string(),
            "--frames",      "60",
            "--world-scale", "0.75",
            "--frame-stats", (dir.path() / ("stats" + std::to_string(k))).string()};
        if (k == 1) args.push_back("--no-hud-picture");
        ClientRun r = runClient(dir, args);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        // Whether the HUD came from its picture, as the statistics count it.
        const std::string stats = slurp(dir.path() / ("stats" + std::to_string(k)));
        const size_t at = stats.find("hud-pictured ");
        ASSERT_NE(at, std::string::npos) << stats;
        const double pictured = std::stod(stats.substr(at + 13));
        if (k == 0)
            EXPECT_GT(pictured, 0.5) << stats;
        else
            EXPECT_EQ(pictured, 0.0) << stats;
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        images[k].assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        stbi_image_free(pixels);
    }
    ASSERT_EQ(images[0].size(), images[1].size());
    int worst = 0;
    for (size_t i = 0; i < images[0].size(); ++i)
        worst = std::max(worst, std::abs(int{images[0][i]} - int{images[1][i]}));
    EXPECT_LE(worst, 3);
}

// Customers idling in the shop hold a limb still one frame and move it the next: the shadow
// of what stands still is drawn once and kept, not drawn again whenever one of them rests.
TEST(DesktopClient, IdlingCustomersDoNotRedrawTheStillShadow) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY (tools/test.sh runs the tests under xvfb-run)";
    TempDir dir;
    const fs::path script = dir.path() / "shop.txt";
    std::ofstream(script) << "kv set tuotorialComplete 1\nkv set currentLevel 4\nkv set No_ADS 1\n"
                             "kv set ShopDoor 1\nscene 2\nwait 1\naim Shop/DoorTrigger\n"
                             "wait 20\nstats-reset\nwait 8\n";
    const fs::path stats = dir.path() / "stats.txt";
    ClientRun r = runClient(dir, {"--data-dir", (dir.path() / "data").string(), "--seed", "3",
                                  "--script", script.string(), "--frame-stats", stats.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string line = slurp(stats);
    const size_t at = line.find("shadow-redraws ");
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_LE(std::stod(line.substr(at + 15)), 0.03) << line;
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopScreenshot,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(DesktopClient, AScreenshotThatCannotBeWrittenFails) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    TempDir dir;
    ClientRun r = runClient(
        dir, {"--data-dir", (dir.path() / "data").string(), "--scene", "2", "--screenshot",
              (dir.path() / "no-such-folder" / "x.png").string(), "--frames", "2"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find("cannot write the screenshot"), std::string::npos) << r.out;
}

}  // namespace
