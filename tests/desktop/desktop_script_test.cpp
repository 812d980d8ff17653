// The desktop client played by a script in its real window: splash, menu, the Play button
// clicked through the window's mouse events, a few steps in the grow room, a screenshot; and
// the menu's links handed to the desktop's opener.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ScratchDir {
  public:
    ScratchDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("canopy-desktop-script-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Played {
    int exitCode = -1;
    std::string out;
};

// Runs the client on `script` in a fresh data folder; `env` goes before the command.
Played play(const ScratchDir& dir, const std::string& script, const std::string& env = "",
            const std::vector<std::string>& extra = {}) {
    const fs::path file = dir.path() / "script.txt";
    std::ofstream(file) << script;
    std::string cmd = env + " SDL_AUDIODRIVER=dummy " + shellQuoted(CANOPY_DESKTOP_PATH) +
                      " --data-dir " + shellQuoted((dir.path() / "data").string());
    if (std::find(extra.begin(), extra.end(), "--seed") == extra.end()) cmd += " --seed 5";
    for (const auto& a : extra) cmd += " " + shellQuoted(a);
    cmd += " --script " + shellQuoted(file.string());
    const fs::path out = dir.path() / "out.txt";
    cmd += " > " + shellQuoted(out.string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    Played p;
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    p.out = readAll(out);
    return p;
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

bool has(const std::string& out, const std::string& text) {
    return out.find(text) != std::string::npos;
}

TEST(DesktopScript, SplashMenuPlayAndAFewStepsInTheGrowRoom) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY (tools/test.sh runs the tests under xvfb-run)";
    ScratchDir dir;
    const fs::path png = dir.path() / "growroom.png";
    Played p = play(dir, R"(# the splash fills for about seven seconds, then the menu
wait 7.5
click MenuCanvas/PlayBtn
wait 5
pose Player
move 0 1 0.6
pose Player
expect kv TotalCoins 120
expect kv TotalGold 0
expect kv TotalEnergy 30
expect text Canvas/Balances/Cash/Value 120
expect text Canvas/Balances/Gold/Value 0
expect text Canvas/Balances/Energy/Value 30
screenshot )" + png.string() +
                             "\n");
    ASSERT_EQ(p.exitCode, 0) << p.out;
    EXPECT_TRUE(has(p.out, "scene 0 splash loaded")) << p.out;
    EXPECT_TRUE(has(p.out, "scene 1 menu loaded")) << p.out;
    EXPECT_TRUE(has(p.out, "click MenuCanvas/PlayBtn at (640, ")) << p.out;
    EXPECT_TRUE(has(p.out, "scene 2 gameplay loaded")) << p.out;
    // The stick moved the player.
    const auto first = p.out.find("pose Player = ");
    ASSERT_NE(first, std::string::npos) << p.out;
    const auto second = p.out.find("pose Player = ", first + 1);
    ASSERT_NE(second, std::string::npos) << p.out;
    EXPECT_NE(p.out.substr(first, p.out.find('\n', first) - first),
              p.out.substr(second, p.out.find('\n', second) - second));

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << p.out;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<unsigned> colours;
    for (int i = 0; i < w * h; i += 7) {
        const unsigned char* px = pixels + static_cast<size_t>(i) * 3;
        colours.insert((unsigned{px[0]} << 16) | (unsigned{px[1]} << 8) | px[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 100u) << "the frame is nearly flat";
}

// Level 1 done, stock for its orders; round the counter's end, through the shop door and back to
// the front slot by the door, where (with seed 7) the first customer of the batch comes to wait;
// then looking at its face.
const char* const kToTheCounter = R"(kv set tuotorialComplete 1
kv set currentLevel 1
kv set SourDiesel 30
kv set DurbanPoison 30
scene 2
wait 1
aim Shop/WalkingPoints/Point2
move 0 1 3
aim Shop/Door/Panel
move 0 1 1.4
aim Shop/WaitingSlots/Slot5
move 0 1 1.2
wait 30
aim Shop/Customers/Customer_1/Head
)";

// Each image's box and the box of what was drawn for it, by object path, from the client's
// `ui-report` (a bar at 0 draws nothing: an empty box).
struct Drawn {
    float x0 = 0, x1 = 0, drawnX0 = 0, drawnX1 = 0;
    bool any = false;
};
std::map<std::string, Drawn> readUiReport(const fs::path& file) {
    std::map<std::string, Drawn> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto box = line.rfind(" box ");
        if (box == std::string::npos) continue;
        std::istringstream rest(line.substr(box + 5));
        Drawn d;
        float y0 = 0, y1 = 0;
        std::string word;
        rest >> d.x0 >> y0 >> d.x1 >> y1 >> word;
        d.any = static_cast<bool>(rest >> d.drawnX0 >> y0 >> d.drawnX1);
        out[line.substr(0, box)] = d;
    }
    return out;
}

// The share of a bar's width that was drawn, from its left edge (outlines reach a point past it).
float drawnFill(const std::map<std::string, Drawn>& report, const std::string& path) {
    const auto it = report.find(path);
    if (it == report.end()) return -1;
    const Drawn& d = it->second;
    if (!d.any) return 0;
    return std::clamp((d.drawnX1 - 1 - d.x0) / (d.x1 - d.x0), 0.0f, 1.0f);
}

// Every bar draws as far as its value: the splash's and the menu's loading bars half way, the
// level's two quotas and the RP bar at what the store holds.
TEST(DesktopScript, BarsDrawTheirValue) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    const fs::path splash = dir.path() / "splash.txt", menu = dir.path() / "menu.txt",
                   hud = dir.path() / "hud.txt";
    Played p = play(dir, "wait 3.5\nui-report " + splash.string() + R"(
wait 4
kv set tuotorialComplete 1
kv set currentLevel 3
kv set totalWeedExtract 30
kv set totalCustomerServed 6
kv set PlayerRP 37
click MenuCanvas/PlayBtn
wait 1.5
ui-report )" + menu.string() +
                             "\nwait 5\nui-report " + hud.string() + "\n");
    ASSERT_EQ(p.exitCode, 0) << p.out;
    EXPECT_TRUE(has(p.out, "scene 2 gameplay loaded")) << p.out;
    const struct {
        const fs::path* report;
        const char* bar;
        float value;
    } bars[] = {
        {&splash, "SplashCanvas/LoadingFrame/LoadingBar", 0.5f},
        {&menu, "MenuCanvas/LoadingFrame/LoadingBar", 0.5f},
        {&hud, "Canvas/LevelBar/PlantBar", 30.0f / 120},
        {&hud, "Canvas/LevelBar/CustomerBar", 6.0f / 15},
        {&hud, "Canvas/RP/Bar", 0.37f},
    };
    for (const auto& b : bars) {
        const auto report = readUiReport(*b.report);
        EXPECT_NEAR(drawnFill(report, b.bar), b.value, 0.03f) << b.bar;
    }
    // The track behind a bar shows its full length.
    EXPECT_NEAR(drawnFill(readUiReport(hud), "Canvas/LevelBar/PlantTrack"), 1.0f, 0.03f);
}

TEST(DesktopScript, MenuLinksGoToTheDesktopOpener) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    // A stand-in for the desktop's opener that notes each address it is given.
    const fs::path bin = dir.path() / "bin";
    const fs::path opened = dir.path() / "opened.txt";
    fs::create_directories(bin);
    {
        std::ofstream s(bin / "xdg-open");
        s << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << shellQuoted(opened.string()) << "\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    Played p = play(dir,
                    "wait 0.5\nclick MenuCanvas/PrivacyBtn\nwait 0.2\n"
                    "click MenuCanvas/MoreGamesBtn\nwait 0.2\n"
                    "click MenuCanvas/MoreGamesPanel/Window/AllGamesBtn\nwait 0.2\n",
                    "PATH=" + shellQuoted(bin.string()) + ":\"$PATH\"", {"--scene", "1"});
    ASSERT_EQ(p.exitCode, 0) << p.out;
    // The opener runs on its own; give it a moment.
    std::string got;
    for (int i = 0; i < 50; ++i) {
        got = readAll(opened);
        if (std::count(got.begin(), got.end(), '\n') >= 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(has(got, "https://canopy-game.example/privacy\n")) << got << "\n" << p.out;
    EXPECT_TRUE(has(got, "https://play.google.com/store/apps/developer?id=Canopy+Games\n"))
        << got << "\n"
        << p.out;
}

// Esc closes the market, then pauses; the pause panel's Settings opens the settings screen, which
// the next Esc closes (the pause panel stays), and the one after resumes.
TEST(DesktopScript, EscClosesPanelsThenPausesAndF11IsStored) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    Played p = play(dir, R"(kv set tuotorialComplete 1
kv set currentLevel 1
scene 2
advance 30
click Canvas/MarketBtn
advance 2
expect active Canvas/StorePanel true
key Escape
advance 2
expect active Canvas/StorePanel false
key Escape
advance 2
expect active Canvas/PausePanel true
click Canvas/PausePanel/Window/Settings
advance 2
key Escape
advance 2
expect active Canvas/PausePanel true
key F11
advance 2
expect kv Settings.Fullscreen 1
key Escape
advance 2
expect active Canvas/PausePanel false
)",
                    // The simulated network's ads draw nothing, so none takes the keys here (Esc
                    // over a drawn ad: the test below).
                    "", {"--scene", "2", "--ads", "simulated"});
    ASSERT_EQ(p.exitCode, 0) << p.out;
}

// Esc over an interstitial (with the house ads' interstitials turned on, closing the market after
// the tutorial brings one): nothing while its countdown runs, no pause panel opened unseen beneath
// it; once its close is up Esc closes it, and the next Esc brings the pause panel with no ad in
// front of it.
TEST(DesktopScript, EscOverAnAdWaitsForItsCloseAndThePausePanelStaysOnTop) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    Played p = play(dir, R"(kv set Settings.HouseInterstitials 1
kv set tuotorialComplete 1
kv set currentLevel 2
scene 2
wait 2
click Canvas/MarketBtn
wait 1
click Canvas/StorePanel/Window/Close
wait 2
key Escape
advance 2
expect active Canvas/PausePanel false
ads state
wait 4
key Escape
advance 2
expect active Canvas/PausePanel false
ads state
key Escape
advance 2
expect active Canvas/PausePanel true
wait 2
ads state
)");
    ASSERT_EQ(p.exitCode, 0) << p.out;
    const auto first = p.out.find("interstitial=showing");
    ASSERT_NE(first, std::string::npos) << p.out;  // Esc during the countdown left it up
    EXPECT_EQ(p.out.find("interstitial=showing", first + 1), std::string::npos) << p.out;
}

// The level goals open from the level bar: Esc closes them before it pauses. With the pause
// panel up, a click on the Market button beneath it opens nothing.
TEST(DesktopScript, EscClosesTheLevelGoalsAndThePausePanelTakesEveryClick) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    Played p = play(dir, R"(kv set tuotorialComplete 1
kv set currentLevel 1
scene 2
advance 30
click Canvas/LevelBar
advance 2
expect active Canvas/LevelBar/LevelDetail true
key Escape
advance 2
expect active Canvas/LevelBar/LevelDetail false
expect active Canvas/PausePanel false
key Escape
advance 2
expect active Canvas/PausePanel true
click Canvas/MarketBtn
advance 2
expect active Canvas/StorePanel false
expect active Canvas/PausePanel true
key Escape
advance 2
expect active Canvas/PausePanel false
)",
                    "", {"--scene", "2", "--ads", "simulated"});
    ASSERT_EQ(p.exitCode, 0) << p.out;
}

// A customer's offer panel open, Esc brings the pause panel over it: drawn above the offer and
// everything else of the HUD, it takes a click on the offer's Accept beneath it (the order stays
// open, unpaid), and the next Esc resumes with the offer still there.
TEST(DesktopScript, ThePausePanelLiesOverTheOfferPanel) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    const fs::path report = dir.path() / "ui.txt";
    Played p = play(dir,
                    std::string(kToTheCounter) + R"(advance 2
tap
advance 30
expect active Canvas/ShopPanels/OfferPanel true
kv get TotalCoins
key Escape
advance 2
expect active Canvas/PausePanel true
ui-report )" + report.string() +
                        R"(
click Canvas/ShopPanels/OfferPanel/Window/Accept
advance 2
expect active Canvas/PausePanel true
expect active Canvas/ShopPanels/OfferPanel true
expect active Canvas/ShopPanels/Accepted false
key Escape
advance 2
expect active Canvas/PausePanel false
expect active Canvas/ShopPanels/OfferPanel true
kv get TotalCoins
)",
                    "", {"--scene", "2", "--ads", "simulated", "--seed", "7"});
    ASSERT_EQ(p.exitCode, 0) << p.out;
    const auto first = p.out.find("kv TotalCoins = ");
    ASSERT_NE(first, std::string::npos) << p.out;
    const auto second = p.out.find("kv TotalCoins = ", first + 1);
    ASSERT_NE(second, std::string::npos) << p.out;
    EXPECT_EQ(p.out.substr(first, p.out.find('\n', first) - first),
              p.out.substr(second, p.out.find('\n', second) - second));
    // Drawn last: once the pause panel starts, nothing of another panel comes after it.
    std::ifstream in(report);
    std::string line, after;
    bool pause = false;
    while (std::getline(in, line)) {
        if (line.rfind("Canvas/PausePanel", 0) == 0)
            pause = true;
        else if (pause && after.empty())
            after = line;
    }
    EXPECT_TRUE(pause);
    EXPECT_EQ(after, "");
}

// Real key events: Tab captures the pointer; E pressed and released within one frame is still
// a press of the interaction button (the pot panel opens), and the panel frees the pointer for
// its cards.
TEST(DesktopScript, AOneFrameKeyTapCountsAndAPanelFreesThePointer) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    Played p = play(dir, R"(kv set tuotorialComplete 1
kv set TotalPot0 2
scene 2
wait 1
turn 180 0
move 1 0 0.12
move 0 1 1.2
aim GrowRoom/Shelf0/Place3
move 0 1 0.6
aim GrowRoom/Shelf0/Place3
advance 2
key Tab
advance 1
pointer
key E
advance 3
expect active Canvas/PotUI true
pointer
)",
                    "", {"--scene", "2", "--ads", "simulated"});
    ASSERT_EQ(p.exitCode, 0) << p.out;
    const auto captured = p.out.find("pointer captured");
    ASSERT_NE(captured, std::string::npos) << p.out;
    EXPECT_NE(p.out.find("pointer free", captured), std::string::npos) << p.out;
}

// The market's strip by real mouse and key events: a wheel notch down and the right arrow each
// move it one card; a drag let go settles on the nearest card (the seeds' first, here); the left
// arrow steps back a card and the wheel's sideways turn on again.
TEST(DesktopScript, TheMarketStripScrollsByWheelDragAndArrowKeys) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    const std::string strip = "Canvas/StorePanel/Window/Strip";
    const std::string pose = "pose " + strip + "/Content\n";
    Played p = play(dir,
                    "kv set tuotorialComplete 1\nkv set currentLevel 3\nscene 2\nadvance 30\n"
                    "click Canvas/MarketBtn\nadvance 30\n" +
                        pose + "wheel " + strip + " 0 -1\nadvance 40\n" + pose +
                        "key Right\nadvance 40\n" + pose + "drag " + strip +
                        " -300 0\nadvance 40\n" + pose + "key Left\nadvance 40\n" + pose +
                        "wheel " + strip + " 1 0\nadvance 40\n" + pose,
                    "", {"--scene", "2", "--ads", "simulated"});
    ASSERT_EQ(p.exitCode, 0) << p.out;
    std::vector<float> x;
    const std::string mark = "Content = position (";
    for (auto at = p.out.find(mark); at != std::string::npos; at = p.out.find(mark, at + 1))
        x.push_back(std::stof(p.out.substr(at + mark.size())));
    ASSERT_EQ(x.size(), 6u) << p.out;
    // Cards step 234 units in the strip, the seeds begin 960 units in, the pots' last card 702.
    const float unit = (x[0] - x[1]) / 234;
    EXPECT_NEAR(unit, 2.0f / 3, 0.01f) << p.out;  // the canvas at 1280 x 720
    EXPECT_NEAR(x[1] - x[2], 234 * unit, 1) << p.out;
    EXPECT_NEAR(x[0] - x[3], 960 * unit, 1) << p.out;
    EXPECT_NEAR(x[0] - x[4], 702 * unit, 1) << p.out;
    EXPECT_NEAR(x[0] - x[5], 960 * unit, 1) << p.out;
}

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
    Box meet(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// The labels over the world of a `ui-report` (a person's name, bubble and bar as laid out) that
// lie under one of the HUD's own panels (its images directly on the canvas or among the
// balances, short of full-window covers): one line each.
std::vector<std::string> labelsUnderHud(const fs::path& report, float w, float h) {
    std::vector<std::pair<std::string, Box>> labels, panels;
    std::ifstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.rfind(" box ");
        if (at == std::string::npos || line.find(" drawn none") != std::string::npos) continue;
        std::istringstream rest(line.substr(at + 5));
        Box b;
        rest >> b.x0 >> b.y0 >> b.x1 >> b.y1;
        const std::string path = line.substr(0, at);
        if (path.rfind("label ", 0) == 0) {
            if (b.meet({0, 0, w, h}).area() > 0) labels.emplace_back(path, b);
            continue;
        }
        const bool onCanvas =
            path.rfind("Canvas/", 0) == 0 &&
            (path.find('/', 7) == std::string::npos ||
             (path.rfind("Canvas/Balances/", 0) == 0 && path.find('/', 16) == std::string::npos));
        if (onCanvas && b.area() < w * h * 0.25f) panels.emplace_back(path, b);
    }
    std::vector<std::string> under;
    for (const auto& [label, lb] : labels)
        for (const auto& [panel, pb] : panels)
            if (lb.meet(pb).area() > 1) under.push_back(label + " under " + panel);
    return under;
}

// Customers at the counter seen as the player turns about them: their labels (name, bubble and
// patience bar over the head) never lie under the HUD's panels, the bar across the view and
// the stock panel among them.
void labelsKeepClearOfTheHud(int w, int h) {
    ScratchDir dir;
    std::string script = std::string(kToTheCounter) + R"()";
    const char* turns[] = {"0 0", "0 12", "25 -12", "-50 0", "-30 20"};
    int n = 0;
    for (const char* t : turns)
        script += "turn " + std::string(t) + "\nadvance 2\nui-report " +
                  (dir.path() / ("ui" + std::to_string(n++) + ".txt")).string() + "\n";
    Played p = play(dir, script, "",
                    {"--scene", "2", "--ads", "simulated", "--seed", "7", "--width",
                     std::to_string(w), "--height", std::to_string(h)});
    ASSERT_EQ(p.exitCode, 0) << p.out;
    int labelled = 0;
    for (int i = 0; i < n; ++i) {
        const fs::path report = dir.path() / ("ui" + std::to_string(i) + ".txt");
        labelled += has(readAll(report), "\nlabel ") ? 1 : 0;
        EXPECT_EQ(labelsUnderHud(report, static_cast<float>(w), static_cast<float>(h)),
                  std::vector<std::string>{})
            << "turn " << turns[i];
    }
    EXPECT_GE(labelled, 3) << "too few views with a label to check";
}

TEST(DesktopScript, TheShopsLabelsKeepClearOfTheHudInLandscape) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    labelsKeepClearOfTheHud(1280, 720);
}

TEST(DesktopScript, TheShopsLabelsKeepClearOfTheHudInPortrait) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    labelsKeepClearOfTheHud(1080, 2400);
}

TEST(DesktopScript, TheMenusQuitEndsTheRunAsAQuitDoes) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    Played p =
        play(dir, "advance 10\nclick MenuCanvas/QuitBtn\nadvance 10\n", "", {"--scene", "1"});
    EXPECT_EQ(p.exitCode, 0) << p.out;
    EXPECT_TRUE(has(p.out, "quit requested at frame")) << p.out;
}

// The menu with the sample cross-promotion document of tests/ads/sample served on 127.0.0.1:
// the house-ad panel shows the first banner, and the more-games panel lists the sample games.
// Set CANOPY_SCREENSHOT_DIR to keep the two screenshots (docs/ holds them).
TEST(DesktopScript, HouseAdAndMoreGamesPanelsWithTheSampleDocument) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    const fs::path sample = fs::path(CANOPY_SOURCE_DIR) / "tests/ads/sample";
    httplib::Server server;
    server.set_mount_point("/img", sample.string());
    const int port = server.bind_to_any_port("127.0.0.1");
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::string document = readAll(sample / "AndroidCrossPromotion.json");
    for (std::size_t at; (at = document.find("@BASE@")) != std::string::npos;)
        document.replace(at, 6, base);
    server.Get("/AndroidCrossPromotion.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(document, "application/json");
    });
    std::thread serving([&] { server.listen_after_bind(); });

    // The shipped content, configured with the sample: its address, and its games in the list.
    const fs::path content = dir.path() / "content";
    fs::copy(fs::path(CANOPY_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    fs::create_directories(content / "sprites/promo");
    auto menu = nlohmann::ordered_json::parse(readAll(content / "scenes/menu.json"));
    for (auto& object : menu["objects"])
        for (auto& component : object["components"]) {
            if (component["type"] == "HouseAdServerData") {
                component["URL_Android"] = base + "/AndroidCrossPromotion.json";
                component["allowPlainHttp"] = true;
            }
            if (component["type"] == "MoreGamesHandler") {
                for (const auto& [name, file] : {std::pair{"Sky Garden", "banner_skygarden"},
                                                 {"Tide Pool", "banner_tidepool"},
                                                 {"Ember Bakery", "banner_ember"}}) {
                    fs::copy_file(sample / (std::string(file) + ".png"),
                                  content / "sprites/promo" / (std::string(file) + ".png"));
                    component["_gamesForAndroid"].push_back(
                        {{"gamesName", name},
                         {"gamesSprites", std::string("promo/") + file},
                         {"gamesLinks", std::string("appstream://com.example.") + file}});
                }
            }
        }
    std::ofstream(content / "scenes/menu.json") << menu.dump(2);

    const fs::path shots = std::getenv("CANOPY_SCREENSHOT_DIR")
                               ? std::getenv("CANOPY_SCREENSHOT_DIR")
                               : dir.path().string();
    const fs::path houseAd = shots / "screenshot-house-ad.png";
    const fs::path moreGames = shots / "screenshot-more-games.png";
    Played p = play(dir,
                    "wait 2\nexpect kv HouseAdShown_com.example.skygarden 1\nscreenshot " +
                        houseAd.string() +
                        "\nclick MenuCanvas/HouseAdPanel/Window/CloseBtn\nwait 1.5\n"
                        "click MenuCanvas/MoreGamesBtn\nwait 0.5\nscreenshot " +
                        moreGames.string() + "\n",
                    "CANOPY_CONTENT_DIR=" + shellQuoted(content.string()) +
                        " CANOPY_CACHE_DIR=" + shellQuoted((dir.path() / "cache").string()),
                    {"--scene", "1"});
    server.stop();
    serving.join();
    ASSERT_EQ(p.exitCode, 0) << p.out;
    for (const fs::path& shot : {houseAd, moreGames}) {
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr) << shot << p.out;
        EXPECT_EQ(w, 1280);
        stbi_image_free(pixels);
    }
    // The banner was fetched once and cached under its hash.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.path() / "cache/promo"), fs::directory_iterator{}),
        2);
}

TEST(DesktopScript, BadScriptLinesEndTheRunWithAScriptError) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c :
         {Case{"dance\n", "ERROR line 1: unknown command dance"},
          Case{"advance 2\nclick Nowhere/Button\n", "ERROR line 2: no object Nowhere/Button"},
          Case{"click\n", "ERROR line 1: usage: click <object path>"},
          Case{"screenshot\n", "ERROR line 1: usage: screenshot <file.png>"}}) {
        ScratchDir dir;
        Played p = play(dir, c.script, "", {"--scene", "1"});
        EXPECT_EQ(p.exitCode, 2) << c.script << p.out;
        EXPECT_TRUE(has(p.out, c.message)) << c.script << p.out;
    }
}

TEST(DesktopScript, AFailedExpectationFailsTheRun) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    Played p = play(dir, "advance 2\nexpect kv TotalCoins 999\n", "", {"--scene", "2"});
    EXPECT_EQ(p.exitCode, 1) << p.out;
    EXPECT_TRUE(has(p.out, "FAIL line 2: kv TotalCoins: expected 999, got 120")) << p.out;
}

// A data folder another process holds (here flock(1), for the client's whole run): the client
// does not start, writes nothing, and with nobody at the window shows no message box (which
// would wait for ever) but ends with the driver's "could not start".
TEST(DesktopScript, AFolderHeldByAnotherGameIsRefused) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    ScratchDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    Played p =
        play(dir, "advance 2\n", "flock " + shellQuoted((data / "canopy.lock").string()) + " env",
             {"--scene", "2"});
    EXPECT_EQ(p.exitCode, 3) << p.out;
    EXPECT_TRUE(has(p.out, "is in use")) << p.out;
    EXPECT_FALSE(has(p.out, "Canopy is already running")) << p.out;
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator{}), 1) << p.out;
}

// The share of sampled pixels that differ from their neighbours: a drawn frame, not a flat one.
std::size_t coloursIn(const fs::path& png) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    if (!pixels) return 0;
    std::set<unsigned> colours;
    for (int i = 0; i < w * h; i += 7) {
        const unsigned char* px = pixels + static_cast<size_t>(i) * 3;
        colours.insert((unsigned{px[0]} << 16) | (unsigned{px[1]} << 8) | px[2]);
    }
    stbi_image_free(pixels);
    return colours.size();
}

TEST(DesktopScript, TheHouseAdsPlayInTheWindowAndPayWhenWatched) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY (tools/test.sh runs the tests under xvfb-run)";
    ScratchDir dir;
    const fs::path interstitial = dir.path() / "interstitial.png";
    const fs::path rewarded = dir.path() / "rewarded.png";
    // Closing the market after the tutorial asks for an interstitial (turned on in the settings);
    // the upgrade shop's free cash is a rewarded ad. Both are clicked shut through the window.
    Played p = play(dir, R"(kv set Settings.HouseInterstitials 1
kv set tuotorialComplete 1
kv set currentLevel 2
kv set TotalCoins 500
scene 2
wait 2
click Canvas/MarketBtn
wait 1
click Canvas/StorePanel/Window/Close
wait 2
print HouseAd/Card/Countdown
screenshot )" + interstitial.string() +
                             R"(
wait 4
click HouseAd/Card/Close
wait 1
click Canvas/ShopBtn
wait 1
click Canvas/ShopPanel/Window/FreeCash
wait 6
screenshot )" + rewarded.string() +
                             R"(
wait 10
print HouseAd/Card/Countdown
click HouseAd/Card/Close
wait 1
expect kv TotalCoins 600
)");
    ASSERT_EQ(p.exitCode, 0) << p.out;
    EXPECT_TRUE(has(p.out, "Countdown = Close in ")) << p.out;
    EXPECT_TRUE(has(p.out, "Countdown = Reward earned")) << p.out;
    EXPECT_GT(coloursIn(interstitial), 100u);
    EXPECT_GT(coloursIn(rewarded), 100u);
    if (const char* keep = std::getenv("CANOPY_HOUSE_AD_SHOTS"); keep && *keep) {
        fs::copy_file(interstitial, fs::path(keep) / "screenshot-house-interstitial.png",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(rewarded, fs::path(keep) / "screenshot-house-rewarded.png",
                      fs::copy_options::overwrite_existing);
    }
}

}  // namespace
