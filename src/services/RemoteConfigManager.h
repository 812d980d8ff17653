#pragma once
// The game's one sink for analytics events, the bring-up of the analytics service, and the
// device's back key, which quits the game in every scene since this component survives scene
// loads.
#include <atomic>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/reflect.h"

namespace canopy {

class RemoteConfigManager : public Component {
  public:
    // The input button front ends set for the device's back key (Escape on the desktop).
    static constexpr const char* kBackKeyButton = kDeviceBackButton;
    // The status the service reports before any readiness check has completed.
    static constexpr std::string_view kStatusBeforeCheck = "unavailable (other)";

    // The live instance, or none.
    static RemoteConfigManager* Instance() { return instance_.get(); }
    // True once a readiness check reported "available"; false again after a failed one.
    // Atomic: a service may complete its check on another thread.
    static inline std::atomic<bool> Analytics_Ready{false};
    // The result of the last readiness check (main thread).
    std::string dependencyStatus{kStatusBeforeCheck};

    // Sends `key` with the parameter "value" = "true" once the service is ready. Before that the
    // event is dropped (not queued) and a readiness check is started.
    static void LogFBEvent(std::string_view key);
    // Starts a readiness check of the analytics service.
    void InitFB();
    // Switches the service's data collection on.
    void InitializeAnalytics();
    void DestroySelf();

    static void describe(Fields<RemoteConfigManager>& f);

  protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    static inline Ref<RemoteConfigManager> instance_;
};

}  // namespace canopy
