#pragma once
// Local notifications: channels, scheduled reminders, and the data text of the notification the
// game was opened from. The desktop implementation keeps channels and notifications in a JSON file
// in the data folder, so they survive restarts as they would on a phone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace canopy {

class DataFolder;

enum class NotificationImportance { None, Min, Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;

    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;  // icon resource names; empty: the app's default
    std::string largeIcon;
    int badgeNumber = 0;
    std::string data;              // handed back when the game is opened from this notification
    std::int64_t fireTimeUtc = 0;  // seconds since the Unix epoch

    bool operator==(const Notification&) const = default;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;

    bool operator==(const ScheduledNotification&) const = default;
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    // Adds or replaces the channel with this id.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // The new notification's id (> 0), or 0 when refused (no such channel).
    virtual int schedule(const std::string& channelId, const Notification& notification) = 0;
    // Displayed: fire time reached. Scheduled: fire time still ahead.
    virtual void cancelAllDisplayed() = 0;
    virtual void cancelAllScheduled() = 0;
    void cancelAll() {
        cancelAllDisplayed();
        cancelAllScheduled();
    }
    // The data text of the notification the game was opened from in this run, if any.
    virtual std::optional<std::string> openedFromNotificationData() const = 0;

    // Changes made while one lives are kept as one (a service with a file writes it once, when
    // the outermost batch ends): the game's start-up cancels and schedules a dozen at once.
    class Batch {
      public:
        explicit Batch(NotificationService& service) : service_(service) { service_.hold(); }
        ~Batch() { service_.release(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        NotificationService& service_;
    };

  protected:
    virtual void hold() {}
    virtual void release() {}
};

struct DesktopNotificationsSettings {
    // The JSON file; empty keeps everything in memory.
    std::filesystem::path file;
    // Seconds since the epoch; default the system clock. Front ends pass the engine's wall clock.
    std::function<std::int64_t()> nowUtc;
    // Told of every notification scheduled, once it is kept (a headless driver prints them).
    std::function<void(const ScheduledNotification&)> onScheduled;

    // "notifications.json" in the data folder.
    static DesktopNotificationsSettings inDataFolder(const DataFolder& folder);
};

class DesktopNotifications final : public NotificationService {
  public:
    // Reads the file. A file that cannot be read as ours is refused (logged once, its content
    // kept as file + ".corrupt") and the service starts empty.
    explicit DesktopNotifications(DesktopNotificationsSettings settings = {});

    void registerChannel(const NotificationChannel& channel) override;
    int schedule(const std::string& channelId, const Notification& notification) override;
    void cancelAllDisplayed() override;
    void cancelAllScheduled() override;
    std::optional<std::string> openedFromNotificationData() const override;

    // The front end's --opened-from-notification DATA. The text is kept as given (capped in
    // length); the game only ever compares it with fixed texts.
    void setOpenedFromNotification(std::string data);

    std::vector<NotificationChannel> channels() const { return channels_; }
    // Every notification not cancelled, in scheduling order, and the two halves by fire time.
    std::vector<ScheduledNotification> all() const { return notifications_; }
    std::vector<ScheduledNotification> scheduled() const;
    std::vector<ScheduledNotification> displayed() const;
    // True when the file was refused at start-up.
    bool fileRefused() const { return fileRefused_; }

    static constexpr std::size_t kMaxOpenedDataBytes = 1024;

  protected:
    void hold() override;
    void release() override;

  private:
    void load();
    void save();
    std::int64_t now() const;

    int held_ = 0;
    bool unsaved_ = false;

    DesktopNotificationsSettings settings_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> notifications_;
    int nextId_ = 1;
    std::optional<std::string> openedFrom_;
    bool fileRefused_ = false;
};

// The game's notification service. Until one is set, a memory-only DesktopNotifications.
NotificationService& notifications();
void setNotifications(std::unique_ptr<NotificationService> service);

}  // namespace canopy
