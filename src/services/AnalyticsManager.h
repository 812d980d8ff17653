#pragma once
// A second bring-up path of the analytics service. Once its own readiness check succeeds it
// starts the country look-up of the Locating component on the same scene object, so the look-up
// runs once per launch while this component is present.
#include <string_view>

#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class AnalyticsManager : public Component {
  public:
    // Set when the component starts.
    static AnalyticsManager* Instance() { return instance_->get(); }
    bool isAnalyticsInitialized = false;

    void InitAnalytics();
    // Sends the event by name alone once initialised; before that it is dropped and the
    // readiness check started again.
    void ReportEvent(std::string_view eventString);
    void ReportTrieData();

    static void describe(Fields<AnalyticsManager>& f);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    static inline EngineLocal<Ref<AnalyticsManager>> instance_;
};

}  // namespace canopy
