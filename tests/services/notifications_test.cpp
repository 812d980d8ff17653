/*
 * Drives DesktopNotifications against a file in a temporary folder, with a clock the test sets by
 * hand. Channels and notifications go in through one service object and are checked in its lists,
 * in the JSON on disk, and in a second object opened on the same file. A channel has to be
 * registered before anything can be scheduled on it. Damaged files and the data of the
 * notification that opened the game are covered as well.
 */
#include "platform/notifications.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/files.h"
#include "test_support.h"

using namespace canopy;

namespace {

constexpr std::int64_t kNow = 1798761600;  // 2027-01-01T00:00:00Z
constexpr std::int64_t kDay = 86400;

NotificationChannel channel() {
    NotificationChannel c;
    c.id = "reminders";
    c.name = "Reminders";
    c.description = "Come back to the shop";
    c.importance = NotificationImportance::High;
    c.enableLights = true;
    c.enableVibration = true;
    return c;
}

// Title and text are the same for all of them, so the badge number is what tells one reminder from
// another in the tests.
Notification reminder(int badge, std::int64_t fireTime, std::string data = "general") {
    Notification n;
    n.title = "Canopy";
    n.text = "Your plants miss you";
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.badgeNumber = badge;
    n.data = std::move(data);
    n.fireTimeUtc = fireTime;
    return n;
}

class NotificationsTest : public ::testing::Test {
  protected:
    // The clock reads the fixture's now at each call, so a test moves time on by assigning to it,
    // even with a service already open.
    DesktopNotificationsSettings settings() {
        auto s = DesktopNotificationsSettings::inDataFolder(DataFolder(folder.path()));
        s.nowUtc = [this] { return now; };
        return s;
    }
    // A missing file fails the expectation but does not stop the test; the text "null" then parses
    // to a JSON null instead of making parse throw on empty input.
    nlohmann::json fileJson() {
        auto text = files::read(folder / "notifications.json");
        EXPECT_TRUE(text.has_value());
        return nlohmann::json::parse(text.value_or("null"));
    }

    test::TempFolder folder;
    std::int64_t now = kNow;
};

}  // namespace

TEST_F(NotificationsTest, ScheduledNotificationsAreInTheFileAndReadBackOnReopen) {
    {
        // The inner scope destroys this service before the file is read and reopened, so what
        // follows can come only from disk.
        DesktopNotifications n(settings());
        n.registerChannel(channel());
        EXPECT_EQ(n.schedule("reminders", reminder(1, kNow + kDay)), 1);
        EXPECT_EQ(n.schedule("reminders", reminder(2, kNow + 3 * kDay)), 2);
    }
    auto json = fileJson();
    ASSERT_EQ(json["channels"].size(), 1u);
    EXPECT_EQ(json["channels"][0]["id"], "reminders");
    EXPECT_EQ(json["channels"][0]["importance"], "high");
    EXPECT_EQ(json["channels"][0]["lockScreenVisibility"], "public");
    ASSERT_EQ(json["notifications"].size(), 2u);
    const auto& second = json["notifications"][1];
    EXPECT_EQ(second["id"], 2);
    EXPECT_EQ(second["channel"], "reminders");
    EXPECT_EQ(second["title"], "Canopy");
    EXPECT_EQ(second["text"], "Your plants miss you");
    EXPECT_EQ(second["smallIcon"], "icon_0");
    EXPECT_EQ(second["largeIcon"], "icon_1");
    EXPECT_EQ(second["badge"], 2);
    EXPECT_EQ(second["data"], "general");
    EXPECT_EQ(second["fireTime"], kNow + 3 * kDay);

    DesktopNotifications reopened(settings());
    EXPECT_FALSE(reopened.fileRefused());
    ASSERT_EQ(reopened.channels().size(), 1u);
    EXPECT_EQ(reopened.channels()[0], channel());
    ASSERT_EQ(reopened.all().size(), 2u);
    EXPECT_EQ(reopened.all()[1],
              (ScheduledNotification{2, "reminders", reminder(2, kNow + 3 * kDay)}));
    // Ids keep counting across launches.
    EXPECT_EQ(reopened.schedule("reminders", reminder(3, kNow + kDay)), 3);
}

TEST_F(NotificationsTest, CancelSplitsDisplayedFromScheduledByFireTime) {
    DesktopNotifications n(settings());
    n.registerChannel(channel());
    n.schedule("reminders", reminder(1, kNow + kDay));
    n.schedule("reminders", reminder(2, kNow + 2 * kDay));
    // Now equals the first fire time exactly, and the notification already counts as displayed:
    // the boundary belongs to the displayed side. The second, a day later, is still scheduled.
    now = kNow + kDay;  // the first one has fired: it is on display now
    EXPECT_EQ(n.displayed().size(), 1u);
    EXPECT_EQ(n.scheduled().size(), 1u);

    n.cancelAllDisplayed();
    ASSERT_EQ(n.all().size(), 1u);
    EXPECT_EQ(n.all()[0].notification.badgeNumber, 2);
    EXPECT_EQ(fileJson()["notifications"].size(), 1u);

    // Reminders 2 and 3 both lie ahead of now, so cancelAll() has scheduled entries to remove,
    // which cancelAllDisplayed() would have left.
    n.schedule("reminders", reminder(3, kNow + 5 * kDay));
    n.cancelAll();
    EXPECT_TRUE(n.all().empty());
    auto json = fileJson();
    EXPECT_TRUE(json["notifications"].empty());
    EXPECT_EQ(json["channels"].size(), 1u);  // channels stay registered
}

TEST_F(NotificationsTest, UnknownChannelIsRefused) {
    test::LogCapture logs;
    DesktopNotifications n(settings());
    // 0 stands for a refusal; ids given out start at 1.
    EXPECT_EQ(n.schedule("missing", reminder(1, kNow + kDay)), 0);
    EXPECT_TRUE(n.all().empty());
    EXPECT_EQ(logs.count(log::Level::Warning), 1);
}

TEST_F(NotificationsTest, CorruptFileIsRefusedKeptAsideAndReplacedOnNextSave) {
    // Each text breaks a different rule: cut-off JSON, a root that is not an object, a
    // notification with only an id, nextId as a string, and a channel that is complete except for
    // an unknown importance. One bad value is enough to refuse the whole file, so nothing is
    // loaded from it.
    const std::string cases[] = {
        "{\"channels\":[",
        "[]",
        "{\"channels\":[],\"nextId\":2,\"notifications\":[{\"id\":1}]}",
        "{\"channels\":[],\"nextId\":\"2\",\"notifications\":[]}",
        "{\"channels\":[{\"id\":\"c\",\"name\":\"n\",\"description\":\"d\",\"importance\":\"loud\","
        "\"canBypassDnd\":false,\"canShowBadge\":true,\"enableLights\":true,"
        "\"enableVibration\":true,\"lockScreenVisibility\":\"public\"}],\"nextId\":1,"
        "\"notifications\":[]}",
    };
    for (const auto& content : cases) {
        SCOPED_TRACE(content);
        // Overwrites the file the previous case saved. The copy kept aside has to be replaced as
        // well, since each case expects its own text there.
        ASSERT_TRUE(files::writeAtomic(folder / "notifications.json", content));
        test::LogCapture logs;
        DesktopNotifications n(settings());
        EXPECT_TRUE(n.fileRefused());
        EXPECT_TRUE(n.channels().empty());
        EXPECT_TRUE(n.all().empty());
        EXPECT_EQ(logs.count(log::Level::Error), 1);
        EXPECT_EQ(files::read(folder / "notifications.json.corrupt"), content);

        n.registerChannel(channel());
        n.schedule("reminders", reminder(1, kNow + kDay));
        // Opened while the first service still exists, so the file must have been written by the
        // calls above and not on destruction.
        DesktopNotifications reopened(settings());
        EXPECT_FALSE(reopened.fileRefused());
        EXPECT_EQ(reopened.all().size(), 1u);
    }
}

TEST_F(NotificationsTest, OpenedFromNotificationDataIsInjectedAndCapped) {
    DesktopNotifications n(settings());
    EXPECT_FALSE(n.openedFromNotificationData().has_value());
    n.setOpenedFromNotification("general1");
    EXPECT_EQ(n.openedFromNotificationData(), "general1");
    EXPECT_EQ(n.openedFromNotificationData(), "general1");  // reading does not consume it
    // Data over the limit is cut to it, not refused.
    n.setOpenedFromNotification(std::string(5000, 'a'));
    EXPECT_EQ(n.openedFromNotificationData()->size(), DesktopNotifications::kMaxOpenedDataBytes);
}
