#pragma once
// What every persona knows how to do in the game, built from the player's own inputs: get from
// the menu into the game, walk between the shop and the grow room, tend a shelf place, serve the
// customers at the counter, buy in the market, deal with the panel on screen.
#include <string>

#include "autoplay/player.h"

namespace canopy::autoplay {

// How a persona answers the panels it meets.
struct Taste {
    bool watchAds = false;       // takes a rewarded offer when one is on screen
    bool closeAdsEarly = false;  // closes some of the ads it starts
    bool buy = true;             // buys what a card needs when it can afford it
    bool nutrients = true;       // holds a growing pot for its nutrient

    // One who takes every rewarded offer and closes some of the ads early.
    static Taste offerTaker() {
        Taste t;
        t.watchAds = true;
        t.closeAdsEarly = true;
        return t;
    }
};

class Referee;

// The game is on screen (the gameplay scene); from the splash or the menu, through Play.
bool enterGame(Player& p);
// Waits while the player has nothing to do (a camera flight, a cut, an ad's cover) until some
// button is there to tap again; false when none came within `seconds`.
bool settle(Player& p, double seconds = 10);
// Presses the way out of whatever panel or popup is in front; true when there was one.
bool dismissPanel(Player& p, const Taste& taste, Referee* referee);
// dismissPanel until nothing is left in front, a few presses at most (a panel that will not
// go, such as the connection error while the network is down, stays).
void dismissAll(Player& p, const Taste& taste, Referee* referee);
// The player is in the grow room / behind the counter (walking there when not).
bool inGrowRoom(Player& p);
bool toGrowRoom(Player& p);
bool toCounter(Player& p);
// Walks to the shelf place, looks at it and taps: places a pot, sows, waters or harvests,
// whatever the place needs, answering the pot and seed pickers and the market on the way.
bool tendPlace(Player& p, int shelf, int place, const Taste& taste, Referee* referee);
// A pot picker, the seed or nutrient picker, or the market is open (after a tap on a place).
bool pickerShown(Player& p);
// Takes a card of the open picker (buying it in the market first when none is in stock), or
// buys water in the market the tap opened.
bool answerPicker(Player& p, const Taste& taste, Referee* referee);
// Serves the customers waiting at the counter (accepts each offer), from behind the counter.
int serveCustomers(Player& p, const Taste& taste, Referee* referee);
// Opens the market on a tab and buys the card (pots, seeds, water, nutrients), if it can.
bool buyInMarket(Player& p, const std::string& group, const std::string& card);
// Shelves the player sees in the room.
int shelvesShown(Player& p);
// A rewarded offer, pressed as a player would; the referee is told when the bot will close
// the ad early.
bool takeOffer(Player& p, const std::string& path, const Taste& taste, Referee* referee);

}  // namespace canopy::autoplay
