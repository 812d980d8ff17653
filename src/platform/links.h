#pragma once
// Opening web and store addresses through the device. Only well-formed http(s) addresses and
// store links are handed over; anything else is refused with one log line.
#include <functional>
#include <string>
#include <string_view>

namespace canopy::links {

// True for "http://host..." / "https://host..." and the store links "market://..." and
// "appstream://...", without blanks, backslashes or control characters.
bool isOpenableLink(std::string_view url);
// The same without plain http: for addresses that come from outside the game or are opened on
// the player's behalf (store pages, promoted games).
bool isHttpsOrStoreLink(std::string_view url);

// Opens the address when it is openable; false (and one log line) otherwise or when the device
// cannot open links.
bool openLink(std::string_view url);

// The device's way of opening an address. None is installed by default, so links are refused
// with a log line until a front end installs one.
using LinkHandler = std::function<bool(const std::string& url)>;
void setLinkHandler(LinkHandler handler);

}  // namespace canopy::links
