#pragma once
// The one-time country look-up: asks an IP-geolocation service for the player's country and
// reports its tier as the events "B_C_T<tier>" and "B_C_T<tier>_<country>".
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class HttpRequest;

// The look-up's reply, read from its JSON object.
struct Country {
    std::string country;
    int tierNum = 0;
};

class Locating : public Component {
  public:
    // Path and query are fixed by the service's protocol; the address is configuration.
    static constexpr const char* kPathAndQuery = "/json/?fields=country";
    // A country outside the tier sets is cut to this many characters, so "B_C_T4_" plus the
    // country stays within the 40 characters analytics services allow in a name.
    static constexpr std::size_t kMaxCountryLength = 33;

    // Configuration (scene): the service's scheme, host and port, e.g. "https://geo.example.org".
    // Empty: the look-up is skipped with one log line.
    std::string serviceAddress;
    float requestTimeoutSeconds = 10;
    int maxReplyBytes = 4096;

    // Content file of the country names by tier: {"tier1": [...], "tier2": [...], "tier3": [...]},
    // read before the first look-up. Names match exactly as the service spells them.
    std::string countryTiersFile;
    std::set<std::string> tier1, tier2, tier3;
    // Retries made in this run, for all look-ups together; never reset.
    static inline EngineLocal<int> count{0};
    // Requests of this run that failed on the network, are still under way, or are booked as
    // retries, for all look-ups together: two look-ups started at once share the run's three
    // attempts. A request that got a reply no longer counts.
    static constexpr int kMaxAttempts = 3;
    static inline EngineLocal<int> attempts{0};
    // The last country received, as it went into the event name.
    std::string _country;

    // `booked`: a retry whose attempt was counted when it was decided.
    Task DetectCountry(bool booked = false);
    void GetCountryData();

    // The country of a look-up reply; nothing unless it is an object with a text "country".
    static std::optional<Country> readReply(const std::string& body);
    // Takes the tier lists of a table in the file's form; false (lists unchanged) for another.
    bool readTiers(const Json& table);
    // The tier of a name exactly as received: 1, 2, 3, or 4 for any other name.
    int tierOf(const std::string& name) const;
    // The country part of the event name: spaces removed for names of the tier sets; any other
    // name keeps only ASCII letters, digits and underscores, cut to kMaxCountryLength, so a
    // forged reply cannot make up arbitrary event names.
    std::string eventSuffix(const std::string& name) const;

    static void describe(Fields<Locating>& f);

  protected:
    void start() override;
    void onDestroy() override;

  private:
    bool haveTiers();

    std::vector<std::shared_ptr<HttpRequest>> requests_;
    bool skipLogged_ = false;
    bool tiersRead_ = false;
};

}  // namespace canopy
