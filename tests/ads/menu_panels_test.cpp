// The menu scene as shipped: no cross-promotion address, so nothing is fetched; the more-games
// button opens its panel; and, configured with the sample document, the house-ad panel shows,
// opens the store page and closes by touch.
#include "ads/MoreGamesHandler.h"
#include "core/StoredKeys.h"
#include "game/ads_answers.h"
#include "game/game_composition.h"
#include "platform/links.h"
#include "platform/platform_components.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "promo_fixture.h"

using namespace canopy;

namespace {

// Builds the shipped menu scene on the engine, store and local server that PromoTest provides.
// Tests find objects by scene path, touch them through tap(), and compare the addresses collected
// in opened, so no link leaves the process.
class MenuPanelsTest : public test::PromoTest {
  protected:
    // Order matters: the base SetUp creates the engine that the later calls take by reference, and
    // both sets of components are registered before the scene that uses them is built.
    void SetUp() override {
        PromoTest::SetUp();
        registerPlatformComponents(registry);
        registerGameComponents(registry);
        files = std::make_unique<SceneFiles>(*engine, registry,
                                             std::filesystem::path(CANOPY_SOURCE_DIR) / "content");
        setSceneFiles(files.get());
        installAdvertisingAnswers(*engine);  // as the host does
        ASSERT_TRUE(files->buildSceneFile("menu"));
        // Returning true reports the link as opened, so callers carry on as after a real launch.
        links::setLinkHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        PromoTest::TearDown();  // the engine goes, with its services, before its scene files
        files.reset();
    }
    GameObject& at(const std::string& path) {
        GameObject* o = engine->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Returns whether the touch hit something. The frame that follows lets the effects of the
    // touch land before the caller checks them.
    bool tap(const std::string& path) {
        UiInput input(*engine);
        const bool hit = input.tap(at(path));
        frame();
        return hit;
    }

    ComponentRegistry registry;
    std::unique_ptr<SceneFiles> files;
    // Holds the addresses in the order they were opened. Tests compare the whole list, so an extra
    // or repeated open fails too.
    std::vector<std::string> opened;
};

TEST_F(MenuPanelsTest, AsShippedNothingIsFetchedAndMoreGamesOpensItsPanel) {
    // About sixty frames of 0.05 s, enough for the scene to start and for a request to go out if
    // one were made.
    run(3);
    EXPECT_TRUE(logs.contains("house ads off: no cross-promotion address is set"));
    EXPECT_EQ(engine->find("WebRequests"), nullptr);
    EXPECT_EQ(server.requests("/AndroidCrossPromotion.json"), 0);
    auto* ads = HouseAdServerData::Instance();
    ASSERT_NE(ads, nullptr);
    // With no ad loaded the call must refuse and leave no trace: the panel stays inactive and the
    // counter key is not even created.
    EXPECT_FALSE(ads->ShowHouseAd());
    EXPECT_FALSE(at("MenuCanvas/HouseAdPanel").activeSelf());
    EXPECT_FALSE(kvStore().hasKey(keys::houseAdCounter));
    EXPECT_FALSE(logs.contains("not resolved"));

    ASSERT_TRUE(tap("MenuCanvas/MoreGamesBtn"));
    EXPECT_TRUE(at("MenuCanvas/MoreGamesPanel").activeSelf());
    EXPECT_TRUE(at("MenuCanvas/MoreGamesPanel/Window/Games/Content").children().empty());
    ASSERT_TRUE(tap("MenuCanvas/MoreGamesPanel/Window/CloseBtn"));
    EXPECT_FALSE(at("MenuCanvas/MoreGamesPanel").activeSelf());
}

TEST_F(MenuPanelsTest, ConfiguredGamesGetAnEntryEachAndOnlyHttpsOrStoreLinksOpen) {
    auto* more = engine->findObjectOfType<MoreGamesHandler>();
    ASSERT_NE(more, nullptr);
    // SetUp runs no frame, so the handler has not started and will read this list. The first two
    // links should open; plain http and javascript should be refused.
    more->_gamesForAndroid = {
        {"Sky Garden", "promo/sky", "https://store.example.org/app/com.example.skygarden"},
        {"Tide Pool", "promo/tide", "appstream://com.example.tidepool"},
        {"Plain", "promo/plain", "http://store.example.org/app/plain"},
        {"Script", "promo/script", "javascript:alert(1)"},
    };
    frame();  // the handler starts and fills its content holder
    ASSERT_TRUE(tap("MenuCanvas/MoreGamesBtn"));
    GameObject& content = at("MenuCanvas/MoreGamesPanel/Window/Games/Content");
    ASSERT_EQ(content.children().size(), 4u);
    std::vector<std::string> names, pictures;
    for (const auto& entry : content.children()) {
        // In each entry child 0 is the picture, which also carries the button, and child 1 is the
        // caption.
        names.push_back(entry->child(1)->getComponent<Text>()->text);
        pictures.push_back(entry->child(0)->getComponent<Image>()->sprite);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sky Garden", "Tide Pool", "Plain", "Script"}));
    EXPECT_EQ(pictures[1], "promo/tide");
    // Calls click() directly, so no entry has to be reachable by touch at its place in the list.
    for (const auto& entry : content.children()) entry->child(0)->getComponent<Button>()->click();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://store.example.org/app/com.example.skygarden",
                                        "appstream://com.example.tidepool"}));
    // Four clicks less two opened links leaves two refusals, each logged once.
    EXPECT_EQ(logs.containing("more-games link not opened").size(), 2u);

    // A second start with entries already there makes no more.
    more->_gamesForAndroid.push_back({"Late", "promo/late", "https://x.example"});
    EXPECT_EQ(content.children().size(), 4u);
}

TEST_F(MenuPanelsTest, WithTheSampleDocumentTheHouseAdShowsOpensTheStoreAndCloses) {
    auto* ads = HouseAdServerData::Instance();
    ASSERT_NE(ads, nullptr);
    ads->URL_Android = server.documentUrl();
    // The fixture's server speaks plain http, so its address needs this permission as well.
    ads->allowPlainHttp = true;
    // The condition is tested before each frame, and frames wait for requests in flight, so this
    // stops as soon as the panel is up.
    ASSERT_TRUE(runUntil([&] { return at("MenuCanvas/HouseAdPanel").activeSelf(); }));
    EXPECT_TRUE(at("MenuCanvas/HouseAdPanel/Window").activeSelf());
    EXPECT_EQ(at("MenuCanvas/HouseAdPanel/Window/Banner").getComponent<Image>()->sprite,
              ads->ad.image.name);
    // Showings are counted per app id, so this also pins which sample entry was picked first.
    EXPECT_EQ(kvStore().getInt(HouseAdServerData::showCountKey("com.example.skygarden")), 1);
    run(0.5f);  // the window grows in
    EXPECT_NEAR(at("MenuCanvas/HouseAdPanel/Window").transform().localScale().x, 1.0f, 1e-3f);

    ASSERT_TRUE(tap("MenuCanvas/HouseAdPanel/Window/PlayBtn"));
    EXPECT_EQ(opened, (std::vector<std::string>{"appstream://com.example.skygarden"}));
    EXPECT_FALSE(at("MenuCanvas/HouseAdPanel").activeSelf());

    // A tapped ad stays current: asked again, the same entry is picked, now from the cache.
    EXPECT_FALSE(ads->ShowHouseAd());
    ASSERT_TRUE(runUntil([&] { return ads->isLoaded; }));
    // The status is compared as a whole, so the spelling here must match the component's text
    // exactly.
    EXPECT_EQ(HouseAdServerData::adLoadStatus, "Sucess:: Image Loaded from Mobile");
    ASSERT_TRUE(ads->ShowHouseAd());
    ASSERT_TRUE(at("MenuCanvas/HouseAdPanel").activeSelf());
    frame();
    ASSERT_TRUE(tap("MenuCanvas/HouseAdPanel/Window/CloseBtn"));
    // The play button's tap had closed the panel within one frame; closing this way is given about
    // 24 frames before the check.
    run(1.2f);
    EXPECT_FALSE(at("MenuCanvas/HouseAdPanel").activeSelf());
    // Closing, unlike tapping the ad, moves the counter from entry 0 to 1. That entry's banner was
    // not cached yet, so the status names the server again.
    EXPECT_EQ(kvStore().getInt(keys::houseAdCounter), 1);
    EXPECT_EQ(HouseAdServerData::adLoadStatus,
              "Sucess:: Image Loaded from Server and saved to mobile");
}

}  // namespace
