// The analytics sink: readiness, events dropped before it, one surviving instance, the back key.
#include <stdexcept>

#include "core/AnalyticsEvents.h"
#include "core/StoredKeys.h"
#include "services_fixture.h"

using namespace canopy;

namespace {

class RemoteConfigTest : public test::ServicesTest {
  protected:
    // Scene i holds one object with a RemoteConfigManager, as every scene of the game may.
    void useScenes() {
        // This stores a recipe; no object exists until loadSceneNow runs it. Each scene loaded
        // brings a manager of its own, the duplicate that the single-instance test needs.
        engine->setSceneBuilder([](Engine& e, int index) {
            e.createObject("Scene" + std::to_string(index) + "Services")
                .addComponent<RemoteConfigManager>();
        });
    }
    // Equal counters mean that the service has answered, but the answer may still sit in the
    // main-thread queue, so the queue must be empty as well. Before the first check this is
    // already true (0 == 0): start one before waiting on it.
    bool checksSettled() const {
        return recorder->readinessChecksCompleted() == recorder->readinessChecksStarted() &&
               mainThread().pending() == 0;
    }
};

// A service that fails while sending, as an SDK may.
class ThrowingAnalytics final : public AnalyticsService {
  public:
    // Gives no answer, so a test with this service must set Analytics_Ready itself.
    void checkReady(ReadyCallback) override {}
    void setCollectionEnabled(bool) override {}
    void logEvent(std::string_view) override { throw std::runtime_error("sdk broke"); }
    void logEvent(std::string_view, std::string_view, std::string_view) override {
        throw std::runtime_error("sdk broke");
    }
};

}  // namespace

TEST_F(RemoteConfigTest, EventsBeforeReadinessAreDroppedAndStartACheck) {
    recorder->setReadinessDelay(0.2);
    recorder->setCollectionEnabled(false);  // switched on by a successful check
    auto& manager = engine->createObject("Services").addComponent<RemoteConfigManager>();
    EXPECT_EQ(manager.dependencyStatus, "unavailable (other)");

    RemoteConfigManager::LogFBEvent("Tutorial_Started");
    EXPECT_EQ(recorder->readinessChecksStarted(), 1);
    // The answer needs frames: the engine's frame hook drains the main-thread queue.
    ASSERT_TRUE(
        test::runFramesUntil(*engine, [&] { return RemoteConfigManager::Analytics_Ready.load(); }));
    EXPECT_EQ(manager.dependencyStatus, "available");
    EXPECT_TRUE(recorder->collectionEnabled());

    RemoteConfigManager::LogFBEvent("Shop_Panel_Opened");
    // The early event was not queued: only the later one reached the service, with its parameter.
    const auto events = recordedAnalyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Shop_Panel_Opened");
    // An event logged by name alone goes out with the pair value = true.
    EXPECT_EQ(events[0].paramName, "value");
    EXPECT_EQ(events[0].paramValue, "true");
    // Still the one check from the dropped event: a ready service is not checked again.
    EXPECT_EQ(recorder->readinessChecksStarted(), 1);
}

TEST_F(RemoteConfigTest, AFailedCheckIsLoggedAndRepeatedOnlyByTheNextEvent) {
    recorder->setReadinessFails(true, "missing dependency");
    auto& manager = engine->createObject("Services").addComponent<RemoteConfigManager>();
    manager.InitFB();
    // Analytics_Ready stays false after a failure, so the wait is for the check to settle.
    ASSERT_TRUE(test::runFramesUntil(*engine, [&] { return checksSettled(); }));
    // One more second of frames, in which an automatic retry would raise the count above 1.
    test::runFrames(*engine, 1);
    EXPECT_FALSE(RemoteConfigManager::Analytics_Ready);
    EXPECT_EQ(manager.dependencyStatus, "missing dependency");
    EXPECT_EQ(logs.containing("missing dependency").size(), 1u);
    EXPECT_EQ(recorder->readinessChecksStarted(), 1);

    recorder->setReadinessFails(false);
    // Starts the second check and is itself lost, since the flag was still false when it was sent.
    RemoteConfigManager::LogFBEvent("Dropped");
    ASSERT_TRUE(
        test::runFramesUntil(*engine, [&] { return RemoteConfigManager::Analytics_Ready.load(); }));
    EXPECT_EQ(recorder->readinessChecksStarted(), 2);
    EXPECT_TRUE(eventNames().empty());
}

TEST_F(RemoteConfigTest, WithoutAnInstanceEventsAreDroppedQuietly) {
    RemoteConfigManager::LogFBEvent("Tutorial_Started");
    engine->tick(0.1f);
    EXPECT_EQ(recorder->readinessChecksStarted(), 0);
    EXPECT_TRUE(eventNames().empty());
}

TEST_F(RemoteConfigTest, AFailingServiceIsCaughtAndLogged) {
    // Set by hand, or the event would be dropped before it reached the throwing service.
    RemoteConfigManager::Analytics_Ready = true;
    // The slot owned the file recorder, so recorder must not be used from here on.
    setAnalytics(std::make_unique<ThrowingAnalytics>());
    RemoteConfigManager::LogFBEvent("Tutorial_Started");
    EXPECT_EQ(logs.containing("Exception sdk broke").size(), 1u);
}

TEST_F(RemoteConfigTest, OneInstanceSurvivesSceneLoadsAndKeepsEventsFlowing) {
    useScenes();
    engine->loadSceneNow(0);
    RemoteConfigManager* first = RemoteConfigManager::Instance();
    ASSERT_NE(first, nullptr);
    first->InitFB();
    ASSERT_TRUE(
        test::runFramesUntil(*engine, [&] { return RemoteConfigManager::Analytics_Ready.load(); }));

    engine->loadSceneNow(1);
    // Scene 1 brought a second manager; a frame passes before the survivors are counted.
    engine->tick(0.1f);
    EXPECT_EQ(RemoteConfigManager::Instance(), first);
    EXPECT_EQ(engine->findObjectsOfType<RemoteConfigManager>().size(), 1u);
    RemoteConfigManager::LogFBEvent("Shop_Panel_Opened");
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Shop_Panel_Opened"});
}

TEST_F(RemoteConfigTest, TheBackKeyQuitsInEveryScene) {
    useScenes();
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE(scene);
        engine->loadSceneNow(scene);
        engine->tick(0.1f);
        EXPECT_FALSE(quitRequested());
        // The button goes down before the tick and endFrame follows it, so the first tick sees a
        // new press and the second a held one.
        input().setButton(RemoteConfigManager::kBackKeyButton, true);
        engine->tick(0.1f);
        input().endFrame();
        EXPECT_TRUE(quitRequested());
        clearQuitRequest();
        engine->tick(0.1f);  // still held: the press counted once
        input().endFrame();
        EXPECT_FALSE(quitRequested());
        // Released, so the press in the next scene counts as new.
        input().setButton(RemoteConfigManager::kBackKeyButton, false);
        input().endFrame();
    }
}

TEST_F(RemoteConfigTest, LevelEventsCarryTheLevelShownOnTheHud) {
    kvStore().setInt(keys::currentLevel, 2);  // shown as 3
    EXPECT_EQ(events::hudLevelNumber(), 3);
    RemoteConfigManager::Analytics_Ready = true;
    // The stored level 2 becomes Level_3 in the name, while the seed id 2 goes in unchanged.
    RemoteConfigManager::LogFBEvent(events::levelEvent(events::OutOffCash_Seed, 2));
    RemoteConfigManager::LogFBEvent(
        events::levelEvent(events::Attempted_GrowRoom_Level, "LED Light"));
    RemoteConfigManager::LogFBEvent(events::levelEvent(events::OutOffGold_After_Negotiate));
    EXPECT_EQ(eventNames(), (std::vector<std::string>{
                                "OutOffCash_Level_3_Seed_ID_2",
                                "Shop_ItemPurchase_Level_3_Attempted_GrowRoom_ItemName_LED Light",
                                "OutOffGold_Level_3_After_Negotiate"}));
}
