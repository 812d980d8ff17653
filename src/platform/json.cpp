#include "platform/json.h"

#include <cmath>
#include <cstdlib>

#include "platform/format.h"
#include "platform/log.h"

namespace canopy {

namespace {

// The deepest nesting of arrays and objects in `text`, brackets inside strings not counted; stops
// counting once past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    if (nestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) return std::nullopt;
    try {
        Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) return std::nullopt;
        return doc;
    } catch (const std::exception&) {
        // allow_exceptions=false covers syntax errors; this covers anything else (e.g. memory).
        return std::nullopt;
    }
}

std::string dumpCompact(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        log::error(log::line("cannot write JSON: ", e.what()));
        return "null";
    }
}

std::string dumpPretty(const Json& value) {
    try {
        return value.dump(4, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        log::error(log::line("cannot write JSON: ", e.what()));
        return "null";
    }
}

double jsonReal(float value) {
    if (!std::isfinite(value)) {
        log::error(log::line("non-finite real ", fmt::realText(value), " written to JSON as 0"));
        return 0.0;
    }
    const fmt::ShortDecimal d = fmt::shortDecimal(value);
    std::string text = d.negative ? "-0." : "0.";
    text += d.digits;
    text += "e" + std::to_string(d.exponent + 1);
    const double shortest = std::strtod(text.c_str(), nullptr);
    // The short decimal read as a double must still round to the same float; if rounding twice
    // (decimal -> double -> float) ever disagreed, the exact value (long, but exact) is written.
    if (static_cast<float>(shortest) != value || std::signbit(shortest) != std::signbit(value))
        return static_cast<double>(value);
    return shortest;
}

float readReal(const Json& value, float def) {
    if (!value.is_number()) return def;
    double d;
    if (value.is_number_unsigned())
        d = static_cast<double>(value.get<uint64_t>());
    else if (value.is_number_integer())
        d = static_cast<double>(value.get<int64_t>());
    else
        d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) >= 3.4028235677973366e38) return def;
    return static_cast<float>(d);
}

}  // namespace canopy
