#pragma once
// Script pieces the advertising end-to-end tests share: a store after the tutorial, the walk to
// the first customer, and the stored values a run printed.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace canopy::e2e {

// Every "kv KEY = VALUE" line of a run, in order.
inline std::vector<std::pair<std::string, std::string>> kvReads(const std::string& out) {
    std::vector<std::pair<std::string, std::string>> reads;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("kv ", 0) != 0 || line.rfind("kv set ", 0) == 0) continue;
        const auto eq = line.find(" = ");
        if (eq != std::string::npos)
            reads.emplace_back(line.substr(3, eq - 3), line.substr(eq + 3));
    }
    return reads;
}

// Every `ads state` line of a run, in order.
inline std::vector<std::string> adsStates(const std::string& out) {
    std::vector<std::string> states;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("ads provider=", 0) == 0) states.push_back(line);
    return states;
}

// The name of the card (an object named `prefix`... holding `component`) whose rewarded button
// "RV" shows, from a `tree` listing; empty when none does.
inline std::string cardOfferedForAd(const std::string& tree, const std::string& prefix,
                                    const std::string& component) {
    std::istringstream in(tree);
    std::string line, card;
    while (std::getline(in, line)) {
        const auto at = line.find_first_not_of(' ');
        if (at == std::string::npos) continue;
        if (line.compare(at, prefix.size(), prefix) == 0 &&
            line.find(component) != std::string::npos)
            card = line.substr(at, line.find(' ', at) - at);
        else if (line.compare(at, 4, "RV (") == 0 && !card.empty())
            return card;
    }
    return "";
}

// A store after the tutorial on `level`, with grams of the two first strains, then the scene.
inline std::string store(int level, int grams) {
    return "kv set tuotorialComplete 1\n"
           "kv set currentLevel " +
           std::to_string(level) +
           "\n"
           "kv set SourDiesel " +
           std::to_string(grams) +
           "\n"
           "kv set DurbanPoison " +
           std::to_string(grams) +
           "\n"
           "kv set PlayerRP 20\n"
           "scene 2\n"
           "wait 1\n";
}

// One basic pot owned after the tutorial, to the first shelf place and a tap on it: the pot
// picker opens, offering one other pot type for an ad.
inline const char* const kToThePotPicker =
    "kv set tuotorialComplete 1\n"
    "kv set TotalPot0 1\n"
    "scene 2\n"
    "wait 1\n"
    "turn 180 0\n"
    "move 1 0 0.12\n"
    "move 0 1 1.2\n"
    "aim GrowRoom/Shelf0/Place3\n"
    "advance 2\n"
    "aim GrowRoom/Shelf0/Place3\n"
    "tap\n"
    "advance 10\n";

// Into the shop through its door, to the front slot where the first customer will stand, and
// the customer's offer panel opened by looking at it and tapping.
inline const char* const kToTheFirstCustomer =
    "aim Shop/WalkingPoints/Point2\n"
    "move 0 1 3\n"
    "aim Shop/Door/Panel\n"
    "move 0 1 1.4\n"
    "aim Shop/WaitingSlots/Slot5\n"
    "move 0 1 1.2\n"
    "wait 30\n";
inline const char* const kTapTheCustomer =
    "aim Shop/Customers/Customer_1/Head\n"
    "advance 2\n"
    "tap\n"
    "advance 30\n";

}  // namespace canopy::e2e
