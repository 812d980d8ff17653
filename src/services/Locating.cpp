/*
 * Looks up the player's country over HTTP and reports it, with its tier, as two analytics events.
 * start and GetCountryData both lead to DetectCountry, which checks the address and the tier
 * table, waits for the reply, and then either reports or books a retry. The counters attempts and
 * count are shared by the look-ups of a run, so they limit the requests together. A stored flag,
 * set after the events are sent, keeps start from asking again in later runs.
 */
#include "services/Locating.h"

#include <cctype>
#include <optional>

#include "core/StoredKeys.h"
#include "platform/analytics.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/scene_file.h"

namespace canopy {

// Text that does not parse, a value that is no object and a "country" that is no string all give
// nullopt. An empty string passes here and is turned away by DetectCountry.
std::optional<Country> Locating::readReply(const std::string& body) {
    auto doc = parseJson(body);
    if (!doc || !doc->is_object()) return std::nullopt;
    auto it = doc->find("country");
    if (it == doc->end() || !it->is_string()) return std::nullopt;
    Country c;
    c.country = it->get<std::string>();
    return c;
}

void Locating::describe(Fields<Locating>& f) {
    f.field("serviceAddress", &Locating::serviceAddress)
        .field("countryTiersFile", &Locating::countryTiersFile)
        .field("requestTimeoutSeconds", &Locating::requestTimeoutSeconds)
        .field("maxReplyBytes", &Locating::maxReplyBytes)
        .op("GetCountryData", &Locating::GetCountryData);
}

void Locating::start() {
    if (kvStore().getInt(keys::FirstTimeCountryGet) == 1) return;
    startTask(DetectCountry());
}

// Unlike start, this does not look at the stored flag.
void Locating::GetCountryData() {
    startTask(DetectCountry());
}

void Locating::onDestroy() {
    for (auto& request : requests_) request->abandon();
    requests_.clear();
}

bool Locating::readTiers(const Json& table) {
    if (!table.is_object()) return false;
    // The lists are collected here and moved into place after the last one passes, so a bad entry
    // in tier3 does not leave tier1 and tier2 already replaced.
    std::set<std::string> read[3];
    const char* names[3] = {"tier1", "tier2", "tier3"};
    for (int i = 0; i < 3; ++i) {
        const auto list = table.find(names[i]);
        if (list == table.end() || !list->is_array()) return false;
        for (const Json& country : *list) {
            if (!country.is_string()) return false;
            read[i].insert(country.get<std::string>());
        }
    }
    tier1 = std::move(read[0]);
    tier2 = std::move(read[1]);
    tier3 = std::move(read[2]);
    tiersRead_ = true;
    return true;
}

// Success alone is remembered; after a failure the next look-up tries the file again.
bool Locating::haveTiers() {
    if (tiersRead_) return true;
    const SceneFiles* files = sceneFiles();
    const Json* table = files ? files->contentJson(countryTiersFile) : nullptr;
    if (table && readTiers(*table)) return true;
    log::error(
        log::line("country look-up skipped: no country tiers in \"", countryTiersFile, "\""));
    return false;
}

// The sets are tested in order, so a name listed in two tiers gets the lower number.
int Locating::tierOf(const std::string& name) const {
    if (tier1.contains(name)) return 1;
    if (tier2.contains(name)) return 2;
    if (tier3.contains(name)) return 3;
    return 4;
}

std::string Locating::eventSuffix(const std::string& name) const {
    std::string out;
    if (tierOf(name) != 4) {
        for (char c : name)
            if (c != ' ') out += c;
        return out;
    }
    // Reading bytes as unsigned keeps isalnum within its valid range, and the 0x80 test drops the
    // bytes of non-ASCII letters. A UTF-8 "Côte d'Ivoire" outside the tiers becomes "CtedIvoire".
    for (unsigned char c : name) {
        if (out.size() == kMaxCountryLength) break;
        if (c < 0x80 && (std::isalnum(c) || c == '_')) out += static_cast<char>(c);
    }
    return out;
}

Task Locating::DetectCountry(bool booked) {
    std::string address = serviceAddress;
    while (!address.empty() && address.back() == '/') address.pop_back();
    if (address.empty()) {
        // The look-up can be started from two places; one line a run is enough.
        if (!skipLogged_) log::info("country look-up skipped: no service address is set");
        skipLogged_ = true;
        co_return;
    }
    // Without the tiers every country would be reported as tier 4; the next run asks again.
    if (!haveTiers()) co_return;
    // A booked retry already holds its attempt; counting it again would use up two for one
    // request.
    if (!booked) {
        if (attempts >= kMaxAttempts) co_return;
        ++attempts;
    }
    co_await WaitForSeconds{1.0f};

    std::erase_if(requests_, [](const auto& r) { return r->isDone(); });
    auto reply = std::make_shared<std::optional<HttpResult>>();
    // A zero or negative maxReplyBytes is passed as 0, since casting a negative number to size_t
    // would give a huge limit.
    requests_.push_back(
        httpGetTextAsync(address + kPathAndQuery, requestTimeoutSeconds,
                         maxReplyBytes > 0 ? static_cast<std::size_t>(maxReplyBytes) : 0,
                         [reply](const HttpResult& result) { *reply = result; }));
    WaitUntil arrived{[reply] { return reply->has_value(); }};
    co_await arrived;
    const HttpResult& result = **reply;

    // Hands the attempt back for a request that reached the server, whatever its status.
    if (!result.networkError()) --attempts;
    // For a single look-up that keeps failing, attempts goes 1, 2, 3 while count goes 0, 1, 2, so
    // the third failure ends it after two retries.
    if (result.networkError()) {
        log::error("DD--Error : " + result.error);
        // The retry is counted before its wait, so a look-up failing meanwhile sees it.
        if (count > 1 || attempts >= kMaxAttempts) co_return;
        ++count;
        ++attempts;
        co_await WaitForSeconds{1.2f};
        startTask(DetectCountry(true));
        co_return;
    }
    // A server that answered with an error status sent no country either.
    std::optional<Country> reading = result.ok ? readReply(result.body) : std::nullopt;
    if (!reading || reading->country.empty()) {
        log::debug("country look-up: the reply names no country");
        co_return;
    }
    Country& info = *reading;
    info.tierNum = tierOf(info.country);
    _country = eventSuffix(info.country);
    const std::string tierEvent = "B_C_T" + std::to_string(info.tierNum);
    analytics().logEvent(tierEvent);
    analytics().logEvent(tierEvent + "_" + _country);
    // Set last: a look-up that ended earlier leaves the flag unset, and start asks again in the
    // next run.
    kvStore().setInt(keys::FirstTimeCountryGet, 1);
}

}  // namespace canopy
