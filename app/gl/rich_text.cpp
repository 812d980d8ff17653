/*
 * Prepares text for drawing in one style: one pass drops known markup tags, the other tidies
 * spaces. Both build a new string and work without the other.
 */
#include "gl/rich_text.h"

#include <array>

namespace canopy::desktop {

std::string withoutMarkup(std::string_view text) {
    static constexpr std::array<std::string_view, 6> kTags = {"b",    "i",        "color",
                                                              "size", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
                const std::size_t eq = tag.find('=');
                // Without a '=' the whole tag is the name, so "color=#FFAA00" and "color" both
                // match; case counts.
                const std::string_view name = tag.substr(0, eq);
                bool known = false;
                for (auto k : kTags) known = known || name == k;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this character is kept and the scan goes on right after it, so "<x <b>" still loses
        // its inner tag and becomes "<x ".
        out.push_back(text[i++]);
    }
    return out;
}

std::string typeset(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const char ch : text) {
        if (ch == ' ') {
            // A space waits until the next character decides on it: "a  (b )" becomes "a (b)", and
            // spaces at the very end are never written.
            pendingSpace = true;
            continue;
        }
        const bool lineStart = out.empty() || out.back() == '\n';
        const bool afterOpen = !out.empty() && (out.back() == '[' || out.back() == '(');
        const bool beforeClose = ch == ']' || ch == ')' || ch == '\n';
        if (pendingSpace && !lineStart && !afterOpen && !beforeClose) out.push_back(' ');
        pendingSpace = false;
        out.push_back(ch);
    }
    return out;
}

}  // namespace canopy::desktop
