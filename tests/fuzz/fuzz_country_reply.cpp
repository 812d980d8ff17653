// The IP-geolocation reply: the country read from it goes into an event name, so the name part
// made of a name outside the tier lists holds only ASCII letters, digits and underscores, and is
// short.
#include <cctype>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json.h"
#include "services/Locating.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    const auto reading = Locating::readReply(std::string(fuzz::bytes(data, size)));
    if (!reading) return 0;
    static Engine engine;
    static Locating& locating = []() -> Locating& {
        Locating& l = engine.createObject("Locating").addComponent<Locating>();
        // The game's own tier lists, so listed names take their path too.
        if (const auto text =
                files::read(std::string(CANOPY_CONTENT_DIR) + "/services/country_tiers.json"))
            if (const auto table = parseJson(*text)) l.readTiers(*table);
        return l;
    }();
    const std::string suffix = locating.eventSuffix(reading->country);
    if (locating.tierOf(reading->country) != 4) return 0;  // a listed name, spaces removed
    if (suffix.size() > Locating::kMaxCountryLength) std::abort();
    for (const char c : suffix)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') std::abort();
    return 0;
}
