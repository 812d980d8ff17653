#pragma once
// Every analytics event name the game sends, spelled once, and the level field of the names
// that hold "Level_{0}": the level as the HUD shows it. Send them through
// RemoteConfigManager::LogFBEvent.
#include <string>
#include <string_view>

#include "platform/format.h"

namespace canopy::events {

// The level number on the HUD's level label: the stored zero-based "currentLevel" plus one.
int hudLevelNumber();

// A "Level_{0}" name with {0} = hudLevelNumber() and the further fields after it:
// levelEvent(OutOffCash_Seed, 2) on the level shown as 3 -> "OutOffCash_Level_3_Seed_ID_2".
template <class... Rest>
std::string levelEvent(std::string_view pattern, const Rest&... rest) {
    return fmt::formatTemplate(pattern, hudLevelNumber(), rest...);
}

// Tutorial.
inline constexpr std::string_view Tutorial_Started = "Tutorial_Started";
inline constexpr std::string_view Tutorial_Door_Opened = "Tutorial_Door_Opened";
inline constexpr std::string_view Tutorial_Pot_Placed = "Tutorial_Pot_Placed";
inline constexpr std::string_view Tutorial_Seed_Purchased = "Tutorial_Seed_Purchased";
inline constexpr std::string_view Tutorial_Water_Added = "Tutorial_Water_Added";
inline constexpr std::string_view Tutorial_Niutrient_Added = "Tutorial_Niutrient_Added";
inline constexpr std::string_view Tutorial_Plant_Extracted = "Tutorial_Plant_Extracted";
inline constexpr std::string_view Tutorial_Customer_Arrived = "Tutorial_Customer_Arrived";
inline constexpr std::string_view Tutorial_Customer_Offer_Panel_Opened =
    "Tutorial_Customer_Offer_Panel_Opened";
inline constexpr std::string_view Tutorial_Accepted_Order = "Tutorial_Accepted_Order";
inline constexpr std::string_view Tutorial_Completed = "Tutorial_Completed";

// Levels and counters; {0} as the sending code says (not the HUD level).
inline constexpr std::string_view Level_Started = "Level_Started{0}";
// {0}: the stored "totalCustomerServed", sent when the level progress display is refreshed.
inline constexpr std::string_view Total_Customer_Served_Count = "Total_Customer_Served_{0}";
// {0}: the stored "plantsExtracted" after a cut (the name is as the game has always sent it).
inline constexpr std::string_view Total_Plants_Cut_Count = "Total_Customer_Served{0}";

// Out of gold or cash; {0} is the HUD level (use levelEvent), {1} the item's id or name.
inline constexpr std::string_view OutOffGold_After_Negotiate =
    "OutOffGold_Level_{0}_After_Negotiate";
inline constexpr std::string_view OutOffCash_Seed = "OutOffCash_Level_{0}_Seed_ID_{1}";
inline constexpr std::string_view OutOffCash_Pot = "OutOffCash_Level_{0}_Pot_ID_{1}";
inline constexpr std::string_view OutOffCash_Niutrient = "OutOffCash_Level_{0}_Niutrient_ID_{1}";
inline constexpr std::string_view OutOffCash_Water = "OutOffCash_Level_{0}_Water_ID_{1}";
inline constexpr std::string_view OutOffCash_Accessory = "OutOffCash_Level_{0}_Accessory_ID_{1}";
inline constexpr std::string_view OutOffCash_Item = "OutOffCash_Level_{0}_ItemName_{1}";
inline constexpr std::string_view OutOffGold_After_Purchase_Cash =
    "OutOffGold_Level_{0}_After_Purchase_Cash";

// Store and upgrades. The unnumbered prefixes take the item name appended directly.
inline constexpr std::string_view Shop_Panel_Opened = "Shop_Panel_Opened";
inline constexpr std::string_view Grow_Room_Items_Seen = "Grow_Room_Items_Seen";
inline constexpr std::string_view Shop_Room_Items_Seen = "Shop_Room_Items_Seen";
inline constexpr std::string_view Shop_Cash_Seen = "Shop_Cash_Seen";
inline constexpr std::string_view Attempted_GrowRoom_Prefix =
    "Shop_ItemPurchase_Attempted_GrowRoom_ItemName_";
inline constexpr std::string_view Attempted_GrowRoom_Level =
    "Shop_ItemPurchase_Level_{0}_Attempted_GrowRoom_ItemName_{1}";
inline constexpr std::string_view Sucess_GrowRoom_Prefix =
    "Shop_ItemPurchase_Sucess_GrowRoom_ItemName_";
inline constexpr std::string_view Sucess_GrowRoom_Level =
    "Shop_ItemPurchase_Level_{0}_Sucess_GrowRoom_ItemName_{1}";
inline constexpr std::string_view Attempted_WeedShop_Prefix =
    "Shop_ItemPurchase_Attempted_WeedShop_ItemName_";
inline constexpr std::string_view Attempted_WeedShop_Level =
    "Shop_ItemPurchase_Level_{0}_Attempted_WeedShop_ItemName_{1}";
inline constexpr std::string_view Sucess_ShopRoom_Prefix =
    "Shop_ItemPurchase_Sucess_ShopRoom_ItemName_";
inline constexpr std::string_view Sucess_WeedShop_Level =
    "Shop_ItemPurchase_Level_{0}_Sucess_WeedShop_ItemName_{1}";

// Gold-to-cash exchange; {0} is the offer's index.
inline constexpr std::string_view InApp_Cash_Offer_Attempted = "InApp_Cash_Offer_{0}_Attempted";
inline constexpr std::string_view InApp_Cash_Offer_Sucess = "InApp_Cash_Offer_{0}_Sucess";

}  // namespace canopy::events
