#pragma once
// What the market cards and the upgrade cards share: the tutorial test, the cash balance as
// stored, the flying cash, analytics names, and the rewarded offer while no ad network is built.
#include <string>
#include <string_view>

#include "core/Tutorial.h"

namespace canopy {

class Button;
class GameObject;
class ScrollRect;

namespace market {

// The cash balance under "TotalCoins".
int cash();
// Takes `price` off the stored cash (the caller checked the balance covers it).
void payCash(int price);
// The HUD's flying cash counting down `price` from `at`, and the HUD cash text redrawn.
void flyCashFrom(int price, const Button* at);

void sendEvent(std::string_view name);

// A rewarded ad is loaded: a card offered "for an ad" may hide its cash Buy button.
bool rewardedAdReady();

// The tutorial's flag that the player reached for water in the market (false without one).
bool tutorialWatered();
void setTutorialWatered();

// A purchase the cash can't cover: the market's out-of-cash notice and the event `name`.
void cantBuy(const std::string& name);
// After a purchase in the tutorial the card's button stops and the market's back button works,
// `tutorialKey` (if any) is stored as 1 and the pointer to the back button shows; outside the
// tutorial that pointer hides.
void tutorialHandOff(Button* buy, std::string_view tutorialKey);
// The market's back button.
Button* backButton();
// The strip of the market's sections.
ScrollRect* marketStrip();
// Whether card `id` is the one offered for an ad instead of cash. The picks are 1 to 3 once
// drawn; 0 means nothing was drawn yet, and then every card sells for cash.
bool offeredForAd(int id, int pick);

void show(GameObject* object, bool on);
void setInteractable(Button* button, bool on);
void setScrollEnabled(ScrollRect* scroll, bool on);
void setText(GameObject* object, const std::string& text);

// Upgrade prices: 1000 and more as whole thousands with "K" (1500 -> "1K"), else the number.
std::string shortPrice(int price);

}  // namespace market
}  // namespace canopy
