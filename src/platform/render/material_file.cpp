/*
 * Reads a JSON object whose keys are material names and writes the values it finds straight into
 * the shared materials. Each field is checked for its own type before it is assigned, so a bad one
 * costs a warning and leaves that field as it was. Fields absent from an entry also keep their
 * current value, which lets an entry list just what it changes.
 */
#include "platform/render/material_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/log.h"
#include "platform/world/material.h"

namespace canopy::render {
namespace {

// Gives no value for anything malformed, leaving the caller to warn. Alpha is 1 unless given.
std::optional<Color> colorOf(const nlohmann::json& v) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        float c[4] = {0, 0, 0, 1};
        // Steps over digit pairs: "#80FF00" reads at i = 0, 2, 4 and gives 128/255, 1, 0.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const std::string pair = s.substr(i + 1, 2);
            // Checked first because stoi throws on "zz" and would accept a sign, as in "+5".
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
            // Taken as given, neither scaled nor clamped: full red is 1, not 255.
            c[i] = v[i].get<float>();
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

}  // namespace

void loadMaterialFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken or empty text yields a discarded value, which fails the object
    // test below.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        log::warning(log::line("materials not readable: ", file.string()));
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
        if (auto p = it.value().find("pattern"); p != it.value().end()) {
            if (p->is_string())
                m.pattern = p->get<std::string>();
            else
                log::warning(log::line("material ", it.key(), ": pattern is not a name"));
        }
        // The pointers aim into this entry's material, so one loop serves all three numbers.
        for (auto [field, target] :
             {std::pair{"patternScale", &m.patternScale}, std::pair{"roughness", &m.roughness},
              std::pair{"glowPulse", &m.glowPulse}}) {
            auto f = it.value().find(field);
            if (f == it.value().end()) continue;
            if (f->is_number())
                *target = f->get<float>();
            else
                log::warning(log::line("material ", it.key(), ": ", field, " is not a number"));
        }
    }
}

}  // namespace canopy::render
