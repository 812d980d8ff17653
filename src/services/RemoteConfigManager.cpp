/*
 * Gates analytics events behind a shared readiness flag and keeps a single component alive across
 * scene loads. An event that comes too early is lost, but it makes the live instance start a
 * check, whose callback raises the flag for later events. The first component to wake claims the
 * instance handle, and later ones destroy themselves.
 */
#include "services/RemoteConfigManager.h"

#include <exception>

#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace canopy {

void RemoteConfigManager::describe(Fields<RemoteConfigManager>& f) {
    f.op("InitFB", &RemoteConfigManager::InitFB);
}

void RemoteConfigManager::LogFBEvent(std::string_view key) {
    try {
        if (Analytics_Ready) {
            analytics().logEvent(key, "value", "true");
        } else if (RemoteConfigManager* manager = Instance()) {
            manager->InitFB();
        }
    } catch (const std::exception& e) {
        log::error(log::line("Exception ", e.what()));
    }
}

void RemoteConfigManager::InitFB() {
    // The check may outlive this component; the answer then still sets the shared flag.
    Ref<RemoteConfigManager> self(this);
    analytics().checkReady([self](bool ok, const std::string& status) {
        if (RemoteConfigManager* manager = self.get()) manager->dependencyStatus = status;
        if (!ok) {
            Analytics_Ready = false;
            log::error(log::line("analytics: could not resolve all dependencies: ", status));
            return;
        }
        // Collection is on before the flag goes up, so an event let through by the flag finds it
        // enabled.
        analytics().setCollectionEnabled(true);
        Analytics_Ready = true;
    });
}

void RemoteConfigManager::InitializeAnalytics() {
    analytics().setCollectionEnabled(true);
}

void RemoteConfigManager::DestroySelf() {
    engine().destroy(*this);
}

void RemoteConfigManager::awake() {
    if (!*instance_) {
        engine().dontDestroyOnLoad(gameObject());
        instance_ = this;
    } else if (instance_->get() != this) {
        DestroySelf();
    }
}

void RemoteConfigManager::update() {
    if (instance_->get() == this && input().buttonDown(kBackKeyButton)) requestQuit();
}

// A duplicate removed by awake also ends up here; the test keeps it from clearing the survivor's
// handle.
void RemoteConfigManager::onDestroy() {
    if (instance_->get() == this) instance_->reset();
}

}  // namespace canopy
