#pragma once
// Opening the configured web and store addresses (privacy policy, developer pages). Only
// http(s) addresses and store links are opened; anything else is refused with one log line.
#include <functional>
#include <string>
#include <string_view>

namespace canopy::ui {

// True for "http://host..." / "https://host..." and "market://..." links without blanks or
// control characters.
bool isOpenableLink(std::string_view url);

// Opens the address when it is openable; false (and one log line) otherwise or when the device
// cannot open links.
bool openLink(std::string_view url);

// The device's way of opening an address. None is installed by default, so links are refused
// with a log line until a front end installs one.
using LinkHandler = std::function<bool(const std::string& url)>;
void setLinkHandler(LinkHandler handler);

}  // namespace canopy::ui
