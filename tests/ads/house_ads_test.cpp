// House ads against a real HTTP server on 127.0.0.1: the rotation pick, the image sources and
// the cache, showing and closing the panel, and the show retries.
#include "core/StoredKeys.h"
#include "platform/image_codec.h"
#include "platform/links.h"
#include "promo_fixture.h"

using namespace canopy;
using canopy::test::PromoServer;

namespace {

namespace fs = std::filesystem;

const std::string kSky = "com.example.skygarden";
const std::string kTide = "com.example.tidepool";

class HouseAdsTest : public test::PromoTest {};

TEST_F(HouseAdsTest, InstalledFirstEntryIsPassedOverAndTheSecondsBannerIsDownloadedAndCached) {
    install(kSky);
    HouseAdServerData& ads = place(server.documentUrl());
    int loaded = 0, opened = 0;
    ads.OnAdLoaded.addListener([&] { ++loaded; });
    ads.OnAdOpened.addListener([&] { ++opened; });
    ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));

    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ads.adData.size(), 3u);
    EXPECT_EQ(ads.currentAd, 1);
    EXPECT_EQ(ads.ad.id, kTide);
    EXPECT_EQ(ads.ad.name, "Tide Pool");
    EXPECT_EQ(ads.ad.image.width, 512);
    EXPECT_EQ(ads.ad.image.height, 256);
    EXPECT_EQ(ads.ad.image.pixelsPerUnit, 100);
    EXPECT_EQ(ads.ad.image.pivot.x, 0.5f);
    EXPECT_FALSE(ads.isLoadingAd);
    EXPECT_EQ(HouseAdServerData::adLoadStatus,
              "Sucess:: Image Loaded from Server and saved to mobile");
    EXPECT_EQ(server.requests("/img/banner_tidepool.png"), 1);
    EXPECT_EQ(server.imageRequests(), 1);
    EXPECT_EQ(bannerSprite(ads), ads.ad.image.name);
    EXPECT_EQ(logs.containing("WebRequestCreated").size(), 1u);
    EXPECT_TRUE(logs.contains("#Success  HouseAd"));

    // The cache holds the banner under the hash of its address, as a PNG of the same pixels.
    const auto cached = WebRequests::cachePath(server.url("/img/banner_tidepool.png"));
    EXPECT_EQ(cached.parent_path(), cacheFolder());
    EXPECT_EQ(cached.filename().string().size(), 64u + 4u);
    DecodedImage again = decodeImage(test::readFile(cached), {});
    ASSERT_TRUE(again.texture);
    EXPECT_EQ(again.texture->rgba, ads.ad.image.texture->rgba);

    // Shown: the panel and its window open, the show is counted under the app's own key.
    ASSERT_TRUE(ads.ShowHouseAd());
    EXPECT_TRUE(ads.panel->activeSelf());
    EXPECT_TRUE(ads.panel->child(0)->activeSelf());
    EXPECT_EQ(windowAnimator(ads).triggerCount("ShowPanel"), 1);
    EXPECT_EQ(kvStore().getInt(HouseAdServerData::showCountKey(kTide)), 1);
    EXPECT_EQ(kvStore().getInt(keys::houseAdCounter), 1);
    EXPECT_FALSE(ads.isLoaded);
    EXPECT_EQ(opened, 1);
    // Nothing of the promotion went into the save folder.
    for (const auto& f : filesIn(dataFolder())) EXPECT_EQ(f.rfind("prefs.db", 0), 0u) << f;
}

TEST_F(HouseAdsTest, ClosingThePanelMovesTheRotationOnAndWrapsToTheFirstActiveEntry) {
    // Entry 0 is inactive, 1 and 2 active.
    server.putDocument(R"([
      {"id":"com.example.off","name":"Off","image_url":")" +
                       server.url("/img/banner_ember.png") +
                       R"(","value":"0","desc":""},
      {"id":"com.example.skygarden","name":"Sky","image_url":")" +
                       server.url("/img/banner_skygarden.png") + R"(","value":"1","desc":""},
      {"id":"com.example.tidepool","name":"Tide","image_url":")" +
                       server.url("/img/banner_tidepool.png") + R"(","value":"1","desc":""}])");
    HouseAdServerData& ads = place(server.documentUrl());
    auto* animation = ads.gameObject().getComponent<ShowHouseAdAnimation>();
    std::vector<std::string> shown;
    std::vector<int> stored;
    std::vector<int> closedTo;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(runUntil([&] { return ads.isLoaded; })) << i;
        ASSERT_TRUE(ads.ShowHouseAd());
        shown.push_back(ads.ad.id);
        stored.push_back(kvStore().getInt(keys::houseAdCounter));
        animation->OnCloseBtnClick();
        EXPECT_EQ(windowAnimator(ads).triggerCount("HidePanel"), i + 1);
        run(0.9f);
        EXPECT_TRUE(ads.panel->activeSelf());  // the next pick starts a second after the close
        run(0.2f);
        EXPECT_FALSE(ads.panel->activeSelf());
        EXPECT_FALSE(ads.panel->child(0)->activeSelf());
        closedTo.push_back(kvStore().getInt(keys::houseAdCounter));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{kSky, kTide, kSky}));
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 1}));
    // Each close stores the next entry at once; past the last the first active one.
    EXPECT_EQ(closedTo, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(HouseAdServerData::adLoadStatus, "Sucess:: Image Loaded from Mobile");
    EXPECT_EQ(server.requests("/img/banner_skygarden.png"), 1);  // the third show used the cache
    EXPECT_EQ(server.requests("/img/banner_ember.png"), 0);
    EXPECT_EQ(kvStore().getInt(HouseAdServerData::showCountKey(kSky)), 2);
    EXPECT_EQ(kvStore().getInt(HouseAdServerData::showCountKey(kTide)), 1);
}

TEST_F(HouseAdsTest, TheNextStartReadsTheCacheAndACorruptCacheFileFallsBackToTheNetwork) {
    {
        HouseAdServerData& ads = place(server.documentUrl());
        ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
        ASSERT_TRUE(ads.ShowHouseAd());
        ads.gameObject().getComponent<ShowHouseAdAnimation>()->OnCloseBtnClick();
        // The close picks the next entry, whose banner is fetched and cached too.
        ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
    }
    EXPECT_EQ(kvStore().getInt(keys::houseAdCounter), 1);
    EXPECT_EQ(server.imageRequests(), 2);

    // Next start: the rotation goes on at the stored entry, its banner read from the cache.
    restart();
    {
        HouseAdServerData& ads = place(server.documentUrl());
        ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
        EXPECT_EQ(ads.ad.id, kTide);
        EXPECT_EQ(HouseAdServerData::adLoadStatus, "Sucess:: Image Loaded from Mobile");
        EXPECT_EQ(server.imageRequests(), 2);
    }

    // A cached file that no longer decodes: the error path downloads the banner directly.
    const auto cached = WebRequests::cachePath(server.url("/img/banner_skygarden.png"));
    ASSERT_TRUE(files::writeAtomic(cached, "\x89PNG\r\n\x1a\n broken"));
    kvStore().setInt(keys::houseAdCounter, 0);
    restart();
    HouseAdServerData& ads = place(server.documentUrl());
    ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
    EXPECT_EQ(ads.ad.id, kSky);
    EXPECT_TRUE(logs.contains("Error to load Image"));
    EXPECT_EQ(server.requests("/img/banner_skygarden.png"), 2);
    // The broken file is gone, so the next fetch caches the banner again.
    EXPECT_FALSE(files::exists(cached));
}

TEST_F(HouseAdsTest, ABundledBannerIsNeverDownloaded) {
    fs::create_directories(folder / "bundled");
    fs::copy_file(test::sampleDir() / "banner_skygarden.png",
                  folder / "bundled/banner_skygarden.png");
    HouseAdServerData& ads = place(server.documentUrl());
    ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
    EXPECT_EQ(ads.ad.id, kSky);
    EXPECT_EQ(HouseAdServerData::adLoadStatus, "Sucess:: Image Loaded from Game");
    EXPECT_TRUE(logs.contains("From Resources"));
    EXPECT_EQ(server.imageRequests(), 0);
    EXPECT_TRUE(filesIn(cacheFolder()).empty());
}

TEST_F(HouseAdsTest, ShowingWhileTheBannerLoadsRetriesTwiceTwoSecondsApartThenPicksAgain) {
    PromoServer::Reply slow;
    slow.gated = true;
    slow.body = test::readFile(test::sampleDir() / "banner_skygarden.png");
    server.put("/img/banner_skygarden.png", slow);
    settle = false;  // the banner's request stays in flight on purpose
    HouseAdServerData& ads = place(server.documentUrl());
    ASSERT_TRUE(runUntil([&] { return !ads.adData.empty(); }));
    ASSERT_TRUE(ads.isLoadingAd);
    ASSERT_FALSE(ads.isLoaded);

    EXPECT_TRUE(ads.ShowHouseAd());
    const double askedAt = engine->clock().time();
    std::vector<double> retries;
    ASSERT_TRUE(runUntil([&] {
        while (retries.size() < logs.containing("Not loaded House Ad").size())
            retries.push_back(engine->clock().time() - askedAt);
        return logs.containing("loadingHouseAdStart").size() == 2;
    }));
    // Two retries, the first at once and the second 2 s later; 2 s after that a new pick.
    ASSERT_EQ(retries.size(), 2u);
    EXPECT_LT(retries[0], 0.1);
    EXPECT_NEAR(retries[1], 2.0, 0.1);
    const double repick = engine->clock().time() - askedAt;
    EXPECT_NEAR(repick, 4.0, 0.1);
    EXPECT_FALSE(ads.panel->activeSelf());
    EXPECT_TRUE(test::waitFor([&] { return server.requests("/img/banner_skygarden.png") == 2; }));

    // The banner arrives after all: the ad shows.
    server.release();
    settle = true;
    ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
    EXPECT_TRUE(ads.ShowHouseAd());
    EXPECT_TRUE(ads.panel->activeSelf());
}

TEST_F(HouseAdsTest, StoppingTheDownloadEndsItsRequestAndAfterASceneChangeTheHostIsMadeAgain) {
    PromoServer::Reply slow;
    slow.gated = true;
    slow.body = test::readFile(test::sampleDir() / "banner_skygarden.png");
    server.put("/img/banner_skygarden.png", slow);
    settle = false;
    HouseAdServerData& ads = place(server.documentUrl());
    ASSERT_TRUE(runUntil([&] { return ads.imageDownload.running(); }));
    ASSERT_TRUE(test::waitFor([&] { return server.requests("/img/banner_skygarden.png") == 1; }));
    ads.StopImageDownload();
    EXPECT_FALSE(ads.imageDownload.running());
    server.release();
    run(2);
    EXPECT_FALSE(ads.isLoaded);  // the stopped download delivers nothing
    EXPECT_EQ(httpWorkersRunning(), 0u);

    // A scene change removes the host with the scene; the next request makes it again.
    settle = true;
    engine->setSceneBuilder([](Engine&, int) {});
    engine->loadSceneNow(0);
    ASSERT_EQ(engine->find("WebRequests"), nullptr);
    HouseAdServerData& again = place(server.documentUrl());
    ASSERT_TRUE(runUntil([&] { return again.isLoaded; }));
    EXPECT_NE(engine->find("WebRequests"), nullptr);
    EXPECT_EQ(logs.containing("WebRequestCreated").size(), 2u);
}

TEST_F(HouseAdsTest, ASecondOneInTheSceneRemovesItsWholeObject) {
    HouseAdServerData& first = place(server.documentUrl());
    GameObject& extra = engine->createObject("MoreHouseAds");
    {
        Engine::BuildScope scope(*engine);
        extra.addComponent<HouseAdServerData>().URL_Android = server.documentUrl();
    }
    frame();
    frame();
    EXPECT_EQ(engine->find("MoreHouseAds"), nullptr);
    EXPECT_EQ(HouseAdServerData::Instance(), &first);
    ASSERT_TRUE(runUntil([&] { return first.isLoaded; }));
    EXPECT_EQ(server.requests("/AndroidCrossPromotion.json"), 1);
}

TEST_F(HouseAdsTest, EveryAppInstalledMeansNoDownloadAndTheRotationMovesOnByOne) {
    install(kSky);
    install(kTide);
    install("com.example.emberbakery");
    kvStore().setInt(keys::houseAdCounter, 1);
    HouseAdServerData& ads = place(server.documentUrl());
    ASSERT_TRUE(runUntil([&] { return !ads.adData.empty(); }));
    run(1);
    EXPECT_FALSE(ads.IsAdAvailableForThisUser);
    EXPECT_FALSE(ads.isLoaded);
    EXPECT_EQ(server.imageRequests(), 0);
    EXPECT_EQ(kvStore().getInt(keys::houseAdCounter), 2);
}

TEST_F(HouseAdsTest, TappingTheBannerOpensTheStorePageWithTheConfiguredLink) {
    std::vector<std::string> opened;
    links::setLinkHandler([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    HouseAdServerData& ads = place(server.documentUrl());
    int clicked = 0;
    ads.OnAdClicked.addListener([&] { ++clicked; });
    ads.storeLinkTemplate = "https://store.example.org/app/{id}?ref=canopy";
    ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
    ASSERT_TRUE(ads.ShowHouseAd());
    ads.ClickADBtn();
    ads.storeLinkTemplate.clear();
    ads.ClickADBtn();
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://store.example.org/app/com.example.skygarden?ref=canopy",
                          "appstream://com.example.skygarden"}));
    EXPECT_EQ(clicked, 2);
    EXPECT_FALSE(ads.panel->activeSelf());
    // A tapped ad stays current: the rotation moves on only when the panel is closed.
    EXPECT_EQ(kvStore().getInt(keys::houseAdCounter), 0);
}

}  // namespace
