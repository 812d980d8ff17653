#pragma once
// Every key of the persistent key-value store and every file name of the file store, spelled
// once. Keys that are a prefix take a number in decimal (no padding) or a name after them.
#include <string>
#include <string_view>

namespace canopy {
namespace keys {

// Balances.
inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view TotalGold = "TotalGold";
inline constexpr std::string_view TotalEnergy = "TotalEnergy";
inline constexpr std::string_view PlayerRP = "PlayerRP";

// Progress.
inline constexpr std::string_view tuotorialComplete = "tuotorialComplete";
inline constexpr std::string_view currentLevel = "currentLevel";
inline constexpr std::string_view totalWeedExtract = "totalWeedExtract";
inline constexpr std::string_view totalCustomerServed = "totalCustomerServed";

// Player pose (reals).
inline constexpr std::string_view PlayerXPos = "PlayerXPos";
inline constexpr std::string_view PlayeryPos = "PlayeryPos";
inline constexpr std::string_view PlayerzPos = "PlayerzPos";
inline constexpr std::string_view PlayerRotX = "PlayerRotX";
inline constexpr std::string_view PlayerRoty = "PlayerRoty";
inline constexpr std::string_view PlayerRotZ = "PlayerRotZ";
inline constexpr std::string_view RotXPos = "RotXPos";
inline constexpr std::string_view RotyPos = "RotyPos";
inline constexpr std::string_view RotzPos = "RotzPos";

// Stock and counters.
inline constexpr std::string_view TotalSeedPlaced = "TotalSeedPlaced";
inline constexpr std::string_view AccessoryItemPrefix = "AccessoryItem";      // + accessory Name
inline constexpr std::string_view TotalSeadsPrefix = "TotalSeads";            // + seed id
inline constexpr std::string_view TotalPotPrefix = "TotalPot";                // + pot id
inline constexpr std::string_view TotalNiutrientsPrefix = "TotalNiutrients";  // + nutrient id
inline constexpr std::string_view BottlePrefix = "Bottle";  // + bottle index 0..3 (real, litres)
inline constexpr std::string_view plantsExtracted = "plantsExtracted";
inline constexpr std::string_view TotalWater = "TotalWater";
inline constexpr std::string_view PotAvailable = "PotAvaliable";

// Upgrades and doors.
inline constexpr std::string_view GrowItemPrefix = "GrowItem";  // + item number
inline constexpr std::string_view ShopItemPrefix = "ShopItem";  // + item number
inline constexpr std::string_view ShopDoor = "ShopDoor";

// Customers and orders.
inline constexpr std::string_view namesCounterMale = "namesCounterMale";
inline constexpr std::string_view namesCounterFemale = "namesCounterFemale";
inline constexpr std::string_view CustomerCount = "CustomerCount";
inline constexpr std::string_view reviewRequest = "reviewRequest";
inline constexpr std::string_view CustomerID = "CustomerID";
inline constexpr std::string_view TypeWeed = "TypeWeed";
inline constexpr std::string_view CustomerofferSingle = "CustomerofferSingle";
inline constexpr std::string_view CustomerofferDouble = "CustomerofferDouble";

// Tutorial and hints.
inline constexpr std::string_view potTutorial = "potTutorial";
inline constexpr std::string_view seedTutorial = "seadTutorial";
inline constexpr std::string_view OneTimeInstruction = "OneTimeInstruction";
inline constexpr std::string_view AdsinTutorial = "AdsinTutorial";

// Settings, ads and services.
inline constexpr std::string_view sounds = "sounds";
inline constexpr std::string_view BgMusic = "BgMusic";
inline constexpr std::string_view No_ADS = "No_ADS";
inline constexpr std::string_view houseAdCounter = "houseAdCounter";
inline constexpr std::string_view HouseAdShownPrefix = "HouseAdShown_";  // + promoted app's id
inline constexpr std::string_view FirstTimeCountryGet = "FirstTimeCountryGet";
inline constexpr std::string_view OpenedGameThroughNotification = "OpenedGameThroughNotification";
inline constexpr std::string_view rewardednotification = "rewardednotification";
inline constexpr std::string_view rewardednotification1 = "rewardednotification1";
inline constexpr std::string_view generalnotification1 = "generalnotification1";

// Keys named in the scene (not fixed here): each strain's MyPrefName (grams in stock), the id of
// each SpriteWithPrefId.

}  // namespace keys

namespace storedFiles {
inline constexpr std::string_view PlantExtractInfo = "PlantExtractInfo";
inline constexpr std::string_view PotNumberPrefix = "PotNumber";  // + shelf number 0..3
inline constexpr int ShelfFileCount = 4;
}  // namespace storedFiles

// prefix + n in decimal, no padding: keyWithNumber(keys::TotalSeadsPrefix, 3) == "TotalSeads3".
inline std::string keyWithNumber(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}
// prefix + name: keyWithName(keys::AccessoryItemPrefix, "Papers") == "AccessoryItemPapers".
inline std::string keyWithName(std::string_view prefix, std::string_view name) {
    std::string key(prefix);
    key += name;
    return key;
}

}  // namespace canopy
