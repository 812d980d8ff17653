#pragma once
// Texts may carry markup tags (<b>, <i>, <color=#FFAA00>, <size=30>); the client draws them in
// one style, so the tags are taken out.
#include <string>
#include <string_view>

namespace canopy::desktop {

std::string withoutMarkup(std::string_view text);

}  // namespace canopy::desktop
