#pragma once
// Texts may carry markup tags (<b>, <i>, <color=#FFAA00>, <size=30>); the client draws them in
// one style, so the tags are taken out.
#include <string>
#include <string_view>

namespace canopy::desktop {

std::string withoutMarkup(std::string_view text);

// A text as it is set on screen: a run of spaces is one space, a line starts and ends on a
// character, and brackets hold their contents tight ("$ 6  per gram" reads "$ 6 per gram",
// "[9% ]" reads "[9%]", " 19" is centred as "19"). The text itself is left as it is.
std::string typeset(std::string_view text);

}  // namespace canopy::desktop
