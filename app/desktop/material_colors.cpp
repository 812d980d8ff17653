/*
 * Reads a JSON file of material names and sets the colours it gives on the shared materials.
 * loadMaterialColors walks the entries and colorOf turns each value into a colour or nothing, so a
 * bad value costs a warning and leaves that one colour as it was.
 */
#include "desktop/material_colors.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/log.h"
#include "platform/world/material.h"

namespace canopy::desktop {
namespace {

// Accepts a hex string or an array of 3 or 4 numbers; alpha is 1 when not given. Array numbers are
// taken as they are, without clamping.
std::optional<Color> colorOf(const nlohmann::json& v) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        float c[4] = {0, 0, 0, 1};
        // i steps over the digit pairs after the '#': 0, 2, 4 and, with alpha, 6. For "#D9D2C5"
        // the first pair, D9, is 217 and gives 217 / 255 = 0.85.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const std::string pair = s.substr(i + 1, 2);
            // Checked first because stoi throws on a pair without digits and quietly stops at the
            // first bad character of one like "5g".
            if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return std::nullopt;
            c[i / 2] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            c[i] = v[i].get<float>();
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

}  // namespace

void loadMaterialColors(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened is passed over without a warning.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON comes back as a discarded value, which the object test
    // below turns away as well.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        log::warning(log::line("material colours not readable: ", file.string()));
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_object()) continue;
        Material& m = Material::get(it.key());
        for (const char* field : {"color", "emissionColor"}) {
            auto f = it.value().find(field);
            if (f == it.value().end()) continue;
            if (auto c = colorOf(*f)) {
                (std::string(field) == "color" ? m.color : m.emissionColor) = *c;
            } else {
                log::warning(log::line("material ", it.key(), ": ", field, " is not a colour"));
            }
        }
    }
}

}  // namespace canopy::desktop
