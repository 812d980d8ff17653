// The notification service's own file in the data folder, read when the game starts: it is taken
// or refused, and the service works either way.
#include "fuzz_support.h"
#include "platform/notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    const auto dir = fuzz::scratch() / "notifications";
    std::filesystem::create_directories(dir);
    fuzz::clearFolder(dir);
    DesktopNotificationsSettings settings;
    settings.file = dir / "notifications.json";
    settings.nowUtc = [] { return std::int64_t{1798761600}; };
    fuzz::writeFile(settings.file, fuzz::bytes(data, size));
    DesktopNotifications service(settings);
    (void)service.scheduled();
    (void)service.displayed();
    service.cancelAllScheduled();
    return 0;
}
