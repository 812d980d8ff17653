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

namespace canopy {
std::optional<Country> Locating::readReply(const std::string& body) {
    auto doc = parseJson(body);
    if (!doc || !doc->is_object()) return std::nullopt;
    auto it = doc->find("country");
    if (it == doc->end() || !it->is_string()) return std::nullopt;
    Country c;
    c.country = it->get<std::string>();
    return c;
}

Locating::Locating()
    : tier1{"Australia",  "Austria",     "Belgium",        "Canada",       "Denmark",
            "Finland",    "France",      "Germany",        "Ireland",      "Italy",
            "Luxembourg", "Netherlands", "New Zealand",    "Norway",       "Spain",
            "Sweden",     "Switzerland", "United Kingdom", "United States"},
      tier2{"Andorra",
            "Argentina",
            "Bahamas",
            "Belarus",
            "Bolivia",
            "Bosnia and Herzegovina",
            "Brazil",
            "Brunei",
            "Bulgaria",
            "Chile",
            "China",
            "Colombia",
            "Costa Rica",
            "Croatia",
            "Cyprus",
            "Czech Republic",
            "Dominican Republic",
            "Ecuador",
            "Egypt",
            "Estonia",
            "Fiji",
            "Greece",
            "Guyana",
            "Hong Kong",
            "Hungary",
            "Iceland",
            "Indonesia",
            "Israel",
            "Japan",
            "Kazakhstan",
            "Latvia",
            "Lithuania",
            "Macao",
            "Malaysia",
            "Malta",
            "Mexico",
            "Montenegro",
            "Morocco",
            "Nepal",
            "Oman",
            "Panama",
            "Paraguay",
            "Peru",
            "Philippines",
            "Poland",
            "Portugal",
            "Puerto Rico",
            "Qatar",
            "South Korea",
            "Romania",
            "Russia",
            "Saudi Arabia",
            "Serbia",
            "Singapore",
            "Slovakia",
            "Slovenia",
            "South Africa",
            "Thailand",
            "Turkey",
            "Ukraine",
            "United Arab Emirates",
            "Uruguay",
            "Vanuatu"},
      tier3{"Albania",    "Algeria",
            "Angola",     "Armenia",
            "Azerbaijan", "Bahrain",
            "Bangladesh", "Barbados",
            "Belize",     "Benin",
            "Botswana",   "Burkina Faso",
            "Burundi",    "Cambodia",
            "Cameroon",   "Cape Verde",
            "Chad",       "Comoros",
            "Congo",      "El Salvador",
            "Ethiopia",   "Gabon",
            "Georgia",    "Guatemala",
            "Guinea",     "Haiti",
            "Honduras",   "India",
            "Iraq",       "Jamaica",
            "Jordan",     "Kenya",
            "Kuwait",     "Kyrgyzstan",
            "Laos",       "Lebanon",
            "Lesotho",    "Macedonia",
            "Madagascar", "Mali",
            "Mauritania", "Mauritius",
            "Moldova",    "Mongolia",
            "Mozambique", "Namibia",
            "Nicaragua",  "Niger",
            "Nigeria",    "Pakistan",
            "Senegal",    "Sri Lanka",
            "Suriname",   "Swaziland",
            "Tajikistan", "Tanzania",
            "Togo",       "Trinidad and Tobago",
            "Tunisia",    "Turkmenistan",
            "Uganda",     "Uzbekistan",
            "Vietnam",    "Zambia"} {}

void Locating::describe(Fields<Locating>& f) {
    f.field("serviceAddress", &Locating::serviceAddress)
        .field("requestTimeoutSeconds", &Locating::requestTimeoutSeconds)
        .field("maxReplyBytes", &Locating::maxReplyBytes)
        .op("GetCountryData", &Locating::GetCountryData);
}

void Locating::start() {
    if (kvStore().getInt(keys::FirstTimeCountryGet) == 1) return;
    startTask(DetectCountry());
}

void Locating::GetCountryData() {
    startTask(DetectCountry());
}

void Locating::onDestroy() {
    for (auto& request : requests_) request->abandon();
    requests_.clear();
}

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
    for (unsigned char c : name) {
        if (out.size() == kMaxCountryLength) break;
        if (c < 0x80 && (std::isalnum(c) || c == '_')) out += static_cast<char>(c);
    }
    return out;
}

Task Locating::DetectCountry() {
    std::string address = serviceAddress;
    while (!address.empty() && address.back() == '/') address.pop_back();
    if (address.empty()) {
        // The look-up can be started from two places; one line a run is enough.
        if (!skipLogged_) log::info("country look-up skipped: no service address is set");
        skipLogged_ = true;
        co_return;
    }
    co_await WaitForSeconds{1.0f};

    std::erase_if(requests_, [](const auto& r) { return r->isDone(); });
    auto reply = std::make_shared<std::optional<HttpResult>>();
    requests_.push_back(
        httpGetTextAsync(address + kPathAndQuery, requestTimeoutSeconds,
                         maxReplyBytes > 0 ? static_cast<std::size_t>(maxReplyBytes) : 0,
                         [reply](const HttpResult& result) { *reply = result; }));
    WaitUntil arrived{[reply] { return reply->has_value(); }};
    co_await arrived;
    const HttpResult& result = **reply;

    if (result.networkError()) {
        log::error("DD--Error : " + result.error);
        if (count > 1) co_return;
        co_await WaitForSeconds{1.2f};
        startTask(DetectCountry());
        ++count;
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
    kvStore().setInt(keys::FirstTimeCountryGet, 1);
}

}  // namespace canopy
