// The reminder series and the opened-from-notification check, against the desktop service's file.
#include <nlohmann/json.hpp>
#include <optional>

#include "core/StoredKeys.h"
#include "platform/files.h"
#include "platform/notifications.h"
#include "platform/scene_file.h"
#include "services/NotificationEnabler.h"
#include "services/NotificationReceiveCheck.h"
#include "services/NotificationSchedule.h"
#include "services/OpenedFromNotification.h"
#include "services/RemoteConfigManager.h"
#include "services/ServicesComponents.h"
#include "services_fixture.h"

using namespace canopy;

namespace {

// The unit is seconds, to match the service's clock: the last offset in kDays, 45, puts a reminder
// 3,888,000 s after the launch.
constexpr std::int64_t kDay = 86400;
const std::vector<int> kDays = {1, 2, 3, 4, 5, 7, 10, 14, 21, 30, 45};

// Each test plays one or more launches with launch() and then reads back what the service wrote.
// The data folder lasts for the whole test, so a later launch finds the notifications an earlier
// one left.
class RemindersTest : public test::ServicesTest {
  protected:
    // A start of the game: a fresh engine at `wallClock`, the service reading its file, and the
    // services' scene object.
    void launch(double wallClock, std::optional<std::string> openedFrom = std::nullopt) {
        // The previous service's clock still points at the engine that goes away here, so nothing
        // may ask it for the time until setNotifications has put the new service in its place.
        engine = std::make_unique<Engine>();
        engine->clock().setWallClock(wallClock);
        Engine* e = engine.get();
        auto settings = DesktopNotificationsSettings::inDataFolder(DataFolder(folder.path()));
        // Fire times follow the engine's clock, cut to whole seconds, and not the machine's, so
        // the tests can compare them exactly.
        settings.nowUtc = [e] { return static_cast<std::int64_t>(e->clock().wallClock()); };
        setNotifications(std::make_unique<DesktopNotifications>(settings));
        if (openedFrom) {
            // This comes before the components exist, so the receive check finds the opening
            // already recorded. A failed ASSERT leaves only launch(), and the calling test goes
            // on.
            ASSERT_TRUE(services::openedFromNotification(*openedFrom));
        }
        GameObject& o = engine->createObject("Notifications");
        // The enabler gets its days and text after addComponent, so the series can only be built
        // once the scope closes. No frame is run: the tests read the results right after launch().
        Engine::BuildScope scope(*engine);
        o.addComponent<NotificationSchedule>();
        o.addComponent<NotificationReceiveCheck>();
        auto& enabler = o.addComponent<NotificationEnabler>();
        enabler.daySequence = kDays;
        enabler.reminderText = "Come back";
    }
    nlohmann::json file() const {
        auto text = files::read(folder / "notifications.json");
        // A missing file gives a null value. Indexed through a const document, as in
        // expectSeriesFrom, null throws; through a temporary it counts as an empty list.
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    void expectSeriesFrom(std::int64_t now) const {
        const auto doc = file();
        const auto& list = doc["notifications"];
        // The size is fixed before the loop, since i also indexes kDays.
        ASSERT_EQ(list.size(), 11u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list[i]["badge"], static_cast<int>(i) + 1);
            // For i = 5 the offset is 7 days: the fire time is now + 604800 and the badge is 6.
            EXPECT_EQ(list[i]["fireTime"], now + kDays[i] * kDay);
            EXPECT_EQ(list[i]["data"], "general");
            EXPECT_EQ(list[i]["channel"], "channel_id");
            EXPECT_EQ(list[i]["title"], device().productName);
            EXPECT_EQ(list[i]["text"], "Come back");
        }
    }
};

const std::int64_t kLaunch = 1798761600;  // 2027-01-01T00:00:00Z

}  // namespace

TEST_F(RemindersTest, ALaunchLeavesElevenRemindersOnTheGamesChannel) {
    launch(kLaunch);
    expectSeriesFrom(kLaunch);
    EXPECT_EQ(file()["channels"], nlohmann::json::parse(R"([{"id": "channel_id",
        "name": "Default Channel", "description": "Generic notifications", "importance": "high",
        "canBypassDnd": false, "canShowBadge": true, "enableLights": true, "enableVibration": true,
        "lockScreenVisibility": "public"}])"));
    EXPECT_EQ(logs.containing("Notification Sent Line 95").size(), 1u);
    EXPECT_EQ(kvStore().getInt(keys::OpenedGameThroughNotification), 0);
}

TEST_F(RemindersTest, ASecondLaunchTheSameDayReplacesTheSeries) {
    launch(kLaunch);
    std::vector<int> firstIds;
    // The document is kept in a variable because looping over file()["notifications"] directly
    // would leave the loop with a reference into a destroyed temporary.
    const auto first = file();
    for (const auto& n : first["notifications"]) firstIds.push_back(n["id"]);
    // One more that has already fired: displayed ones go too.
    notifications().schedule("channel_id",
                             Notification{"Canopy", "old", "", "", 0, "general", kLaunch - kDay});

    launch(kLaunch + 2 * 3600);
    // Eleven entries in all means that both the first series and the extra, already fired one are
    // gone.
    expectSeriesFrom(kLaunch + 2 * 3600);
    const auto second = file();
    // No id comes back, so the reminders are new ones and not the old ones with their times moved.
    for (const auto& n : second["notifications"])
        EXPECT_EQ(std::count(firstIds.begin(), firstIds.end(), n["id"].get<int>()), 0);
}

TEST_F(RemindersTest, OpeningFromANotificationRecordsItsDataFlag) {
    struct Case {
        std::optional<std::string> data;
        int opened, rewarded, rewarded1, general1;
    };
    const Case cases[] = {
        {"general", 1, 0, 0, 0},  // the game's own reminders set no data flag
        {"rewarded", 1, 1, 0, 0},   {"rewarded1", 1, 0, 1, 0},
        {"general1", 1, 0, 0, 1},   {"Rewarded", 1, 0, 0, 0},  // compared exactly
        {std::nullopt, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.value_or("(not opened from one)"));
        // Without this the flag set by one case would still read 1 in the next, where "rewarded1"
        // expects the "rewarded" flag to be 0.
        kvStore().deleteAll();
        launch(kLaunch, c.data);
        EXPECT_EQ(kvStore().getInt(keys::OpenedGameThroughNotification), c.opened);
        EXPECT_EQ(kvStore().getInt(keys::rewardednotification), c.rewarded);
        EXPECT_EQ(kvStore().getInt(keys::rewardednotification1), c.rewarded1);
        EXPECT_EQ(kvStore().getInt(keys::generalnotification1), c.general1);
        if (c.data) {
            // The log is kept across cases and searched by substring, so "rewarded" has to come
            // before "rewarded1", and "general" before "general1"; the other way round the shorter
            // one would be found twice.
            EXPECT_EQ(logs.containing("Push notification: " + *c.data).size(), 1u);
        }
        expectSeriesFrom(kLaunch);
    }
}

TEST_F(RemindersTest, TheShippedServicesTemplateIsCompleteAndSurvivesOnce) {
    launch(kLaunch);  // builds the service; the template below brings its own objects
    engine = std::make_unique<Engine>();
    engine->clock().setWallClock(kLaunch);
    // The file goes before the new service is built, so the eleven reminders counted below can't
    // be those of the launch above.
    std::filesystem::remove(folder / "notifications.json");
    setNotifications(std::make_unique<DesktopNotifications>(
        DesktopNotificationsSettings::inDataFolder(DataFolder(folder.path()))));

    ComponentRegistry registry;
    registerServicesComponents(registry);
    SceneFiles scenes(*engine, registry, std::filesystem::path(CANOPY_SOURCE_DIR) / "content");
    ASSERT_NE(scenes.instantiate("Scene/Services"), nullptr);
    ASSERT_NE(scenes.instantiate("Scene/Services"), nullptr);  // as a second scene would
    // Both calls return an object, yet after these two frames only one enabler and one remote
    // config manager may be left.
    test::runFrames(*engine, 2);

    const Json* tpl = scenes.contentJson("templates/Scene/Services.json");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(file()["notifications"].size(), 11u);
    EXPECT_EQ(engine->findObjectsOfType<NotificationEnabler>().size(), 1u);
    EXPECT_EQ(engine->findObjectsOfType<RemoteConfigManager>().size(), 1u);
    // A template without an enabler would pass this loop unchecked; the count of enablers above
    // rules that out.
    for (const auto& c : (*tpl)["components"])
        if (c["type"] == "NotificationEnabler") {
            EXPECT_EQ(c["daySequence"].size(), 11u);
        }
    // No look-up address ships with the game.
    EXPECT_EQ(logs.containing("country look-up skipped").size(), 1u);
}
