// A store as an old, edited or damaged save leaves it: the game's keys (and numbered keys) with
// fuzzed values of either type, extremes included, then the gameplay scene played for two
// seconds and the room saved. Each record of the input is a key byte, a type byte and four value
// bytes.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "fuzz_support.h"

namespace {

const char* const kKeys[] = {"TotalCoins",
                             "TotalGold",
                             "TotalEnergy",
                             "PlayerRP",
                             "currentLevel",
                             "totalWeedExtract",
                             "totalCustomerServed",
                             "PlayerXPos",
                             "PlayeryPos",
                             "PlayerzPos",
                             "PlayerRotX",
                             "PlayerRoty",
                             "PlayerRotZ",
                             "RotXPos",
                             "RotyPos",
                             "RotzPos",
                             "TotalSeedPlaced",
                             "plantsExtracted",
                             "TotalWater",
                             "PotAvaliable",
                             "ShopDoor",
                             "namesCounterMale",
                             "namesCounterFemale",
                             "CustomerCount",
                             "reviewRequest",
                             "CustomerID",
                             "TypeWeed",
                             "CustomerofferSingle",
                             "CustomerofferDouble",
                             "potTutorial",
                             "seadTutorial",
                             "OneTimeInstruction",
                             "AdsinTutorial",
                             "sounds",
                             "BgMusic",
                             "No_ADS",
                             "houseAdCounter",
                             "FirstTimeCountryGet"};
// Keys with a number after them: stock of seeds, pots and nutrients, bottles, items.
const char* const kNumbered[] = {"TotalSeads", "TotalPot", "TotalNiutrients",
                                 "Bottle",     "GrowItem", "ShopItem"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    fuzz::Game& game = fuzz::Game::instance();
    for (const auto& e : kvStore().all()) kvStore().deleteKey(e.key);
    for (std::size_t at = 0; at + 6 <= size; at += 6) {
        const std::uint8_t pick = data[at];
        const std::uint8_t type = data[at + 1];
        std::uint32_t bits = 0;
        std::memcpy(&bits, data + at + 2, sizeof bits);
        std::string key;
        if (pick < std::size(kKeys))
            key = kKeys[pick];
        else
            key = std::string(kNumbered[pick % std::size(kNumbered)]) + std::to_string(type >> 4);
        if (type & 1) {
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            kvStore().setFloat(key, f);
        } else {
            kvStore().setInt(key, static_cast<int>(bits));
        }
    }
    // The level the start reads is the stored one when the input set it.
    const int level = kvStore().getInt("currentLevel", 0);
    game.startAndSave(level, 120);
    return 0;
}
