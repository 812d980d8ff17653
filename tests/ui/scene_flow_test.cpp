/*
 * Follows the player from the splash to the menu and into the game, and checks what creating the
 * menu does to saved data and which links reach the platform. The fixture replaces scene building
 * with a stub that records the scene's index and makes one empty object, so the tests add the
 * splash or menu component they need by hand. Simulated time is advanced with run(). Results are
 * read from the list of built scenes, the key-value store, the files in the test's folder and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/StoredKeys.h"
#include "growroom/GrowRoomStore.h"
#include "platform/ui/image.h"
#include "ui/LinkOpener.h"
#include "ui/MainMenu.h"
#include "ui/SplashLoading.h"
#include "ui_fixture.h"

using namespace canopy;

namespace {

class SceneFlowTest : public test::UiTest {
  protected:
    SceneFlowTest() {
        engine.setSceneBuilder([this](Engine& e, int index) {
            built.push_back(index);
            e.createObject("scene" + std::to_string(index));
        });
    }
    // An empty but valid item list is enough, because the tests look only at whether the file
    // exists or was moved unchanged.
    void writeShelfFile(int shelf) {
        std::ofstream(folder() / ("PotNumber" + std::to_string(shelf))) << "{\"Items\":[]}";
    }
    bool shelfFileExists(int shelf) const {
        return std::filesystem::exists(folder() / ("PotNumber" + std::to_string(shelf)));
    }
    std::vector<int> built;
};

TEST_F(SceneFlowTest, SplashFillsOverSevenSecondsAndHandsOverToTheMenu) {
    engine.loadSceneNow(0);
    GameObject& bar = engine.createObject("Bar");
    auto& img = bar.addComponent<Image>();
    img.setFillAmount(0);
    GameObject& splashObj = engine.createObject("Splash");
    auto& splash = splashObj.addComponent<SplashLoading>();
    splash.LoadingImg = &img;
    splash.nextSceneName = "menu";

    // At 2.0 s the bar stands at 2.0 / 7 = 28.6 %, just under the 30 % that sets initGMA.
    run(2.0f);
    EXPECT_FALSE(splash.initGMA);
    run(0.25f);  // the bar passes 30 % at 2.1 s
    EXPECT_TRUE(splash.initGMA);
    EXPECT_FALSE(splash.initFB);
    run(2.0f);  // 60 % at 4.2 s
    EXPECT_TRUE(splash.initFB);
    run(2.5f);  // 6.75 s: still the splash
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_LT(img.fillAmount(), 1.0f);
    // 7.25 s in all, past the 7 s that fill the bar, so scene 1 has replaced scene 0.
    run(0.5f);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(built, (std::vector<int>{0, 1}));
}

TEST_F(SceneFlowTest, UnfinishedTutorialIsResetWhenTheMenuIsCreated) {
    // Shelves 4 and 11 exist when the level table unlocks more than four.
    for (int shelf : {0, 1, 2, 3, 4, 11}) writeShelfFile(shelf);
    std::ofstream(folder() / "PotNumber5_new") << "{\"Items\":[]}";  // a commit cut short
    std::ofstream(folder() / "PlantExtractInfo") << "{\"Items\":[]}";
    kvStore().setInt(keys::TotalCoins, 500);
    // The store has no tuotorialComplete, which is what makes the menu reset the progress. Adding
    // the component is enough; no frame is run before the checks.
    engine.createObject("Menu").addComponent<MainMenu>();
    for (int shelf : {0, 1, 2, 3, 4, 11}) EXPECT_FALSE(shelfFileExists(shelf)) << shelf;
    EXPECT_FALSE(std::filesystem::exists(folder() / "PotNumber5_new"));
    EXPECT_TRUE(std::filesystem::exists(folder() / "PlantExtractInfo"));
    EXPECT_TRUE(kvStore().all().empty());
}

TEST_F(SceneFlowTest, TheTutorialResetKeepsTheSettings) {
    kvStore().setInt(keys::TotalCoins, 500);
    kvStore().setInt(keys::BgMusic, 1);
    kvStore().setInt(keys::sounds, 1);
    kvStore().setFloat("Settings.EffectsVolume", 0.25f);
    kvStore().setInt("Settings.Fullscreen", 1);
    engine.createObject("Menu").addComponent<MainMenu>();
    EXPECT_FALSE(kvStore().hasKey(keys::TotalCoins));
    // The fallbacks differ from the stored values (0 against 1, and 1 against 0.25 for the
    // volume), so a deleted setting can't pass as a kept one.
    EXPECT_EQ(kvStore().getInt(keys::BgMusic, 0), 1);
    EXPECT_EQ(kvStore().getInt(keys::sounds, 0), 1);
    EXPECT_FLOAT_EQ(kvStore().getFloat("Settings.EffectsVolume", 1), 0.25f);
    EXPECT_EQ(kvStore().getInt("Settings.Fullscreen", 0), 1);
}

TEST_F(SceneFlowTest, CompletedTutorialKeepsEverything) {
    writeShelfFile(1);
    // With the flag at 1 the menu skips the reset, so the shelf file and coins that an unfinished
    // tutorial would lose stay here.
    kvStore().setInt(keys::tuotorialComplete, 1);
    kvStore().setInt(keys::TotalCoins, 500);
    engine.createObject("Menu").addComponent<MainMenu>();
    EXPECT_TRUE(shelfFileExists(1));
    EXPECT_EQ(kvStore().getInt(keys::TotalCoins, 0), 500);
}

// A store that holds nothing (a 0-byte file, an unreadable one moved aside) beside shelf files
// is a lost store, not a first run: start-up moves the files aside before the menu's reset.
TEST_F(SceneFlowTest, LostStoreIsNotTakenForAFreshStart) {
    for (const char* storeText : {"", "this is not a database"}) {
        SCOPED_TRACE(storeText);
        // Each pass starts from nothing: the old store is uninstalled before the folder is wiped,
        // and the new one is opened only once the damaged file is in place.
        setKvStore(nullptr);
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        const auto storeFile = folder() / "prefs.db";
        std::ofstream(storeFile) << storeText;
        setKvStore(KeyValueStore::open(storeFile));
        writeShelfFile(0);
        // Must come before the menu is created: the store has no tutorial flag, so the menu's
        // reset would delete the shelf file instead of finding it already moved.
        GrowRoomStore::keepRoomOfLostStore(kvStore());
        engine.createObject("Menu").addComponent<MainMenu>();
        EXPECT_FALSE(shelfFileExists(0));
        std::ifstream kept(folder() / "PotNumber0.kept-1");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"Items\":[]}");
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find("shelf files of an earlier game") !=
                                           std::string::npos;
                                }),
                  1);
        // Without this the second pass would also count the first pass's message and find two.
        lines.clear();
    }
}

class PlayTest : public SceneFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayTest, PlayLoadsTheGameOnAnyMemorySize) {
    device().memoryMb = GetParam();
    kvStore().setInt(keys::tuotorialComplete, 1);
    engine.loadSceneNow(1);
    GameObject& frame = engine.createObject("LoadingFrame");
    frame.setActive(false);
    GameObject& barObj = engine.createObject("Bar", &frame);
    auto& bar = barObj.addComponent<Image>();
    bar.setFillAmount(0);
    auto& menu = engine.createObject("Menu").addComponent<MainMenu>();
    menu.loadingBar = &bar;
    // Starts with time stopped, so the scale of 1 checked next can only come from the menu.
    engine.clock().setTimeScale(0);
    run(0.1f);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);  // the menu's first frame

    // No frame runs between this press and the two checks after it, so LoadNextLevel itself must
    // show the frame and start the bar. The menu was given only the bar, not the frame around it.
    menu.LoadNextLevel();
    // The progress shows from the press, before the load starts a second later.
    EXPECT_TRUE(frame.activeSelf());
    EXPECT_GT(bar.fillAmount(), 0.0f);
    menu.LoadNextLevel();  // a second press while loading starts nothing more
    run(1.5f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.5f);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    run(6.0f);
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    // A single 2 shows that the second press didn't load the game again.
    EXPECT_EQ(built, (std::vector<int>{1, 2}));
    EXPECT_EQ(logged("low memory"), GetParam() <= 2048);
}

// Values above, at and below the 2048 limit, which itself counts as low memory.
INSTANTIATE_TEST_SUITE_P(Memory, PlayTest, ::testing::Values(4096, 2048, 1024));

TEST_F(SceneFlowTest, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"https://play.example.com/store/apps/developer?id=Canopy+Games&hl=en", true},
        {"market://dev?id=Canopy", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan#Intent;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"HTTPS://example.org", false},
    };
    std::vector<std::string> opened;
    ui::setLinkHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(ui::openLink(c.url), c.opens) << c.url;
        // A refused link must not reach the handler at all; a false result alone wouldn't show
        // that.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    ui::setLinkHandler(nullptr);
    EXPECT_FALSE(ui::openLink("https://example.org"));
    EXPECT_TRUE(logged("cannot open links"));
}

TEST_F(SceneFlowTest, MenuLinksUseTheConfiguredAddresses) {
    std::vector<std::string> opened;
    ui::setLinkHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    kvStore().setInt(keys::tuotorialComplete, 1);
    auto& menu = engine.createObject("Menu").addComponent<MainMenu>();
    menu.privacyPolicyUrl = "https://example.org/privacy";
    // An ftp address is refused by the link check, so OpenAppStore adds nothing to opened and the
    // privacy page stays the only entry.
    menu.developerPageUrl = "ftp://example.org/dev";
    menu.ShowPrivacyPolicy();
    menu.OpenAppStore();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
}

}  // namespace
