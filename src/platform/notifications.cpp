/*
 * Keeps notification channels and notifications in memory and mirrors them to one JSON file, which
 * is read once at construction and rewritten whole after a change. Nothing here displays a
 * notification: whether one counts as displayed or scheduled is worked out on demand by comparing
 * its fire time with the clock. Changes funnel through save(), which hold() and release() can
 * defer so that a batch costs one write. The file's enum texts come from paired name and parse
 * functions that must stay in step. At the end, a slot in the current Services holds the service
 * the game uses and is filled lazily.
 */
#include "platform/notifications.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/services.h"

namespace canopy {

using Json = nlohmann::ordered_json;

namespace {

// These texts are the file format. Changing one makes importanceFrom throw on files already saved,
// and load() then refuses the whole file.
const char* importanceName(NotificationImportance i) {
    switch (i) {
        case NotificationImportance::None:
            return "none";
        case NotificationImportance::Min:
            return "min";
        case NotificationImportance::Low:
            return "low";
        case NotificationImportance::Default:
            return "default";
        case NotificationImportance::High:
            return "high";
    }
    // Reached only by a value outside the enumerators. Writing a known text keeps the saved file
    // loadable.
    return "default";
}

NotificationImportance importanceFrom(const std::string& s) {
    if (s == "none") return NotificationImportance::None;
    if (s == "min") return NotificationImportance::Min;
    if (s == "low") return NotificationImportance::Low;
    if (s == "default") return NotificationImportance::Default;
    if (s == "high") return NotificationImportance::High;
    // Thrown inside load()'s try block, so one unknown text discards every channel and
    // notification in the file, not just its own entry.
    throw std::runtime_error("unknown importance \"" + s + "\"");
}

const char* visibilityName(LockScreenVisibility v) {
    switch (v) {
        case LockScreenVisibility::Secret:
            return "secret";
        case LockScreenVisibility::Private:
            return "private";
        case LockScreenVisibility::Public:
            return "public";
    }
    return "public";
}

LockScreenVisibility visibilityFrom(const std::string& s) {
    if (s == "secret") return LockScreenVisibility::Secret;
    if (s == "private") return LockScreenVisibility::Private;
    if (s == "public") return LockScreenVisibility::Public;
    throw std::runtime_error("unknown lock-screen visibility \"" + s + "\"");
}

// Strict field access: a missing member or a wrong type refuses the whole file.
template <class T>
T field(const Json& object, const char* key) {
    // The object test matters for list elements, which may be any JSON value: a bare number in
    // "channels" is reported here as a missing "id".
    if (!object.is_object() || !object.contains(key)) {
        throw std::runtime_error(std::string("missing \"") + key + "\"");
    }
    const Json& value = object.at(key);
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string())
            throw std::runtime_error(std::string("\"") + key + "\" is not text");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            throw std::runtime_error(std::string("\"") + key + "\" is not a flag");
    } else {
        // True for signed and unsigned integers but not for floating-point numbers, so 5 passes
        // while 5.0 is refused rather than rounded.
        if (!value.is_number_integer()) {
            throw std::runtime_error(std::string("\"") + key + "\" is not an integer");
        }
    }
    return value.get<T>();
}

// Returns a reference into the parsed document, so the document must outlive the loop over it;
// load() keeps it in a local for that reason.
const Json& arrayField(const Json& object, const char* key) {
    if (!object.contains(key) || !object.at(key).is_array()) {
        throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    }
    return object.at(key);
}

}  // namespace

DesktopNotificationsSettings DesktopNotificationsSettings::inDataFolder(const DataFolder& folder) {
    DesktopNotificationsSettings settings;
    settings.file = folder.pathOf("notifications.json");
    return settings;
}

DesktopNotifications::DesktopNotifications(DesktopNotificationsSettings settings)
    : settings_(std::move(settings)) {
    load();
}

// The injected clock wins over the system one. Callers read the time once and compare every entry
// with that value, so a second ticking over midway cannot split one pass.
std::int64_t DesktopNotifications::now() const {
    if (settings_.nowUtc) return settings_.nowUtc();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Parses into locals and assigns the members only after the last field has been accepted. An
// exception at any point therefore leaves the service in its empty initial state, never half
// loaded.
void DesktopNotifications::load() {
    if (settings_.file.empty()) return;
    auto content = files::read(settings_.file);
    if (!content) return;  // first run
    try {
        std::optional<Json> parsed = parseJson(*content);
        if (!parsed || !parsed->is_object()) throw std::runtime_error("not a JSON object");
        const Json& root = *parsed;
        std::vector<NotificationChannel> channels;
        for (const Json& c : arrayField(root, "channels")) {
            NotificationChannel ch;
            ch.id = field<std::string>(c, "id");
            ch.name = field<std::string>(c, "name");
            ch.description = field<std::string>(c, "description");
            ch.importance = importanceFrom(field<std::string>(c, "importance"));
            ch.canBypassDnd = field<bool>(c, "canBypassDnd");
            ch.canShowBadge = field<bool>(c, "canShowBadge");
            ch.enableLights = field<bool>(c, "enableLights");
            ch.enableVibration = field<bool>(c, "enableVibration");
            ch.lockScreenVisibility = visibilityFrom(field<std::string>(c, "lockScreenVisibility"));
            channels.push_back(std::move(ch));
        }
        std::vector<ScheduledNotification> notifications;
        int maxId = 0;
        for (const Json& n : arrayField(root, "notifications")) {
            ScheduledNotification s;
            s.id = field<int>(n, "id");
            // Zero is what schedule() returns for a refusal, so a stored id has to be positive.
            if (s.id <= 0) throw std::runtime_error("bad notification id");
            s.channelId = field<std::string>(n, "channel");
            s.notification.title = field<std::string>(n, "title");
            s.notification.text = field<std::string>(n, "text");
            s.notification.smallIcon = field<std::string>(n, "smallIcon");
            s.notification.largeIcon = field<std::string>(n, "largeIcon");
            s.notification.badgeNumber = field<int>(n, "badge");
            s.notification.data = field<std::string>(n, "data");
            s.notification.fireTimeUtc = field<std::int64_t>(n, "fireTime");
            if (s.id > maxId) maxId = s.id;
            notifications.push_back(std::move(s));
        }
        int nextId = field<int>(root, "nextId");
        channels_ = std::move(channels);
        notifications_ = std::move(notifications);
        // The next id must lie above every loaded one, even if the stored counter lags behind.
        // With a highest id of 7, a stored 3 becomes 8, while a stored 9 stays 9, so ids of
        // cancelled notifications are not handed out again.
        nextId_ = nextId > maxId ? nextId : maxId + 1;
    } catch (const std::exception& e) {
        fileRefused_ = true;
        log::error(log::line("notifications: refusing ", settings_.file.string(), ": ", e.what()));
        // Kept aside rather than overwritten by the next save.
        auto aside = settings_.file;
        // Appends to the file name without a path separator: notifications.json becomes
        // notifications.json.corrupt in the same folder.
        aside += ".corrupt";
        files::writeAtomic(aside, *content);
    }
}

// Batches nest by counting: with two open, the count goes 2, 1, 0 and the file is written only on
// reaching 0.
void DesktopNotifications::hold() {
    ++held_;
}

void DesktopNotifications::release() {
    // The first test keeps an unmatched release from driving the count negative. The count drops
    // before save() runs, because save() would otherwise see a batch still open and defer again.
    if (held_ > 0 && --held_ == 0 && unsaved_) save();
}

void DesktopNotifications::save() {
    if (settings_.file.empty()) return;
    // Records the deferral while a batch is open and clears the mark when a real write follows. A
    // batch that changed nothing leaves it false, so its end writes nothing.
    unsaved_ = held_ > 0;
    if (unsaved_) return;  // written once, when the batch ends
    // The keys written here must match the ones load() asks for, since a missing key refuses the
    // whole file. A new field therefore needs both sides changed, and a way to accept files saved
    // before it existed.
    Json root = Json::object();
    root["channels"] = Json::array();
    for (const auto& ch : channels_) {
        root["channels"].push_back(
            Json{{"id", ch.id},
                 {"name", ch.name},
                 {"description", ch.description},
                 {"importance", importanceName(ch.importance)},
                 {"canBypassDnd", ch.canBypassDnd},
                 {"canShowBadge", ch.canShowBadge},
                 {"enableLights", ch.enableLights},
                 {"enableVibration", ch.enableVibration},
                 {"lockScreenVisibility", visibilityName(ch.lockScreenVisibility)}});
    }
    root["nextId"] = nextId_;
    root["notifications"] = Json::array();
    for (const auto& s : notifications_) {
        const auto& n = s.notification;
        root["notifications"].push_back(Json{{"id", s.id},
                                             {"channel", s.channelId},
                                             {"title", n.title},
                                             {"text", n.text},
                                             {"smallIcon", n.smallIcon},
                                             {"largeIcon", n.largeIcon},
                                             {"badge", n.badgeNumber},
                                             {"data", n.data},
                                             {"fireTime", n.fireTimeUtc}});
    }
    // By default dump() throws on text that is not valid UTF-8. The replace handler substitutes
    // U+FFFD for the bad bytes instead, so one odd title cannot stop the save.
    files::writeAtomic(settings_.file,
                       root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

void DesktopNotifications::registerChannel(const NotificationChannel& channel) {
    for (auto& ch : channels_) {
        if (ch.id == channel.id) {
            // Registering an identical channel again causes no write, which makes repeated
            // registration at every start cheap.
            if (ch == channel) return;
            ch = channel;
            save();
            return;
        }
    }
    channels_.push_back(channel);
    save();
}

int DesktopNotifications::schedule(const std::string& channelId, const Notification& notification) {
    bool known = false;
    for (const auto& ch : channels_) known = known || ch.id == channelId;
    if (!known) {
        log::warning(log::line("notifications: no channel \"", channelId, "\"; not scheduled"));
        return 0;
    }
    ScheduledNotification s{nextId_++, channelId, notification};
    notifications_.push_back(std::move(s));
    save();
    // Called after save(), so the notification is already in the list and, outside a batch, has
    // been through the file write.
    if (settings_.onScheduled) settings_.onScheduled(notifications_.back());
    return notifications_.back().id;
}

void DesktopNotifications::cancelAllDisplayed() {
    auto t = now();
    auto before = notifications_.size();
    std::erase_if(notifications_,
                  [t](const ScheduledNotification& s) { return s.notification.fireTimeUtc <= t; });
    if (notifications_.size() != before) save();
}

void DesktopNotifications::cancelAllScheduled() {
    auto t = now();
    auto before = notifications_.size();
    std::erase_if(notifications_,
                  [t](const ScheduledNotification& s) { return s.notification.fireTimeUtc > t; });
    if (notifications_.size() != before) save();
}

std::vector<ScheduledNotification> DesktopNotifications::scheduled() const {
    auto t = now();
    std::vector<ScheduledNotification> out;
    for (const auto& s : notifications_) {
        if (s.notification.fireTimeUtc > t) out.push_back(s);
    }
    return out;
}

std::vector<ScheduledNotification> DesktopNotifications::displayed() const {
    auto t = now();
    std::vector<ScheduledNotification> out;
    for (const auto& s : notifications_) {
        if (s.notification.fireTimeUtc <= t) out.push_back(s);
    }
    return out;
}

std::optional<std::string> DesktopNotifications::openedFromNotificationData() const {
    return openedFrom_;
}

void DesktopNotifications::setOpenedFromNotification(std::string data) {
    if (data.size() > kMaxOpenedDataBytes) data.resize(kMaxOpenedDataBytes);
    // Held in memory only; save() does not write it, so it lasts for this run.
    openedFrom_ = std::move(data);
}

namespace {
std::unique_ptr<NotificationService>& notificationSlot() {
    return Services::current().notifications;
}
}  // namespace

// The default service is created on first use with empty settings, hence without a file. The
// returned reference is valid only until the slot is replaced.
NotificationService& notifications() {
    auto& slot = notificationSlot();
    if (!slot) slot = std::make_unique<DesktopNotifications>();
    return *slot;
}

void setNotifications(std::unique_ptr<NotificationService> service) {
    // Destroys the previous service, so references to it, including those held by a live Batch,
    // must be gone by then. Passing null empties the slot, and the next notifications() call
    // creates a fresh default.
    notificationSlot() = std::move(service);
}

}  // namespace canopy
