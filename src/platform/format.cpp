/*
 * Turns numbers into text by way of the shortest decimal digits that identify a float.
 * shortDecimal finds those digits and the power of ten of the first one; fixedText and realText
 * then work on the digit string alone, so binary error never reaches the rounding. Integer
 * padding, tie-to-even rounding and template filling stand apart from that path and keep no state
 * between calls.
 */
#include "platform/format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"

namespace canopy::fmt {
namespace {

uint32_t bitsOf(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::string nonFiniteText(float v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// |value| rounded to `decimals` places, half away from zero on the short decimal, as
// "123.4". Why the short decimal: the player thinks of 0.35f as 0.35, and the classic runtime
// rounds the digits it would print (half up) rather than the binary 0.3499999940395355.
std::string fixedText(float value, int decimals) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    const ShortDecimal d = shortDecimal(value);
    std::string m;                               // round(|value| * 10^decimals) in decimal digits
    // May be zero or negative for small values. 0.35 has digits "35" and exponent -1, so one
    // decimal keeps 1 digit; 0.004 gives -1, too small to round up to 0.1.
    const int keep = d.exponent + decimals + 1;  // digits at or above 10^-decimals
    const int len = static_cast<int>(d.digits.size());
    if (d.digits == "0" || keep < 0) {
        m = "0";
    } else if (keep >= len) {
        // All digits fit, so zeros fill the missing places: 120 is "12" with exponent 2, and one
        // decimal needs 4 digits, "1200", printed as "120.0".
        m = d.digits + std::string(static_cast<size_t>(keep - len), '0');
    } else {
        m = d.digits.substr(0, static_cast<size_t>(keep));
        // The first dropped digit alone decides. The carry runs left over nines and may add a
        // digit: 9.96 keeps "99", becomes "100" and prints "10.0". With nothing kept, 0.05 still
        // becomes "1", that is "0.1".
        if (d.digits[static_cast<size_t>(keep)] >= '5') {
            int i = keep - 1;
            while (i >= 0 && m[static_cast<size_t>(i)] == '9') m[static_cast<size_t>(i--)] = '0';
            if (i >= 0)
                ++m[static_cast<size_t>(i)];
            else
                m.insert(m.begin(), '1');
        }
        if (m.empty()) m = "0";
    }
    const bool zero = m.find_first_not_of('0') == std::string::npos;
    // Leading zeros guarantee one digit before the point: "4" with one decimal becomes "04", then
    // "0.4".
    if (m.size() < static_cast<size_t>(decimals) + 1)
        m.insert(0, static_cast<size_t>(decimals) + 1 - m.size(), '0');
    std::string out = (d.negative && !zero) ? "-" : "";
    out += m.substr(0, m.size() - static_cast<size_t>(decimals));
    if (decimals > 0) out += "." + m.substr(m.size() - static_cast<size_t>(decimals));
    return out;
}

std::string padded(int value, size_t width) {
    // Widened first, because negating the smallest int would overflow. The width counts digits
    // only, not the minus sign.
    const int64_t v = value;
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return (v < 0 ? "-" : "") + digits;
}

}  // namespace

ShortDecimal shortDecimal(float value) {
    ShortDecimal out;
    out.negative = std::signbit(value);
    if (value == 0.0f || !std::isfinite(value)) {
        out.digits = "0";
        return out;
    }
    char buf[40];
    // Tries one significant digit, then two, up to nine, and stops at the first text that reads
    // back to the same bits. 0.1f already stops at "1e-01".
    for (int precision = 0; precision <= 8; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(value));
        if (bitsOf(std::strtof(buf, nullptr)) == bitsOf(value)) break;
    }
    // buf is "-d.ddde+XX" (nine significant digits always read back exactly).
    const char* p = buf;
    if (*p == '-') ++p;
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    out.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    out.digits = digits;
    return out;
}

std::string f1(float value) {
    return fixedText(value, 1);
}
std::string f0(float value) {
    return fixedText(value, 0);
}
std::string pad2(int value) {
    return padded(value, 2);
}
std::string pad3(int value) {
    return padded(value, 3);
}

std::string realText(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0.0f) return "0";
    const ShortDecimal d = shortDecimal(value);
    std::string out = d.negative ? "-" : "";
    const int e = d.exponent;
    const size_t len = d.digits.size();
    // With an exponent, the first digit stands alone and the rest follow the point: "15" with
    // exponent 7 gives "1.5E+07".
    if (e >= 7 || e < -4) {
        out += d.digits[0];
        if (len > 1) out += "." + d.digits.substr(1);
        out += e < 0 ? "E-" : "E+";
        out += padded(e < 0 ? -e : e, 2);
    } else if (e >= 0) {
        const size_t intDigits = static_cast<size_t>(e) + 1;
        // The integer part has e + 1 digits. 1500 is "15" with exponent 3, so two zeros are
        // appended; 1234.5 is "12345" with exponent 3, so the point goes after the fourth digit.
        if (len <= intDigits) {
            out += d.digits + std::string(intDigits - len, '0');
        } else {
            out += d.digits.substr(0, intDigits) + "." + d.digits.substr(intDigits);
        }
    } else {
        // The point is followed by -e - 1 zeros: exponent -3 puts two before the first digit, as
        // in "0.0015".
        out += "0." + std::string(static_cast<size_t>(-e - 1), '0') + d.digits;
    }
    return out;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;  // exact for every double
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    // On a tie the even neighbour wins. For -2.5 the floor is -3, which is odd, so the result is
    // -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// Scans the pattern once from left to right. Inserted arguments are not scanned again, so braces
// inside them stay literal.
std::string formatTemplateList(std::string_view pattern, const std::string* args, size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    bool bad = false;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            i += 2;
        } else if (c == '{') {
            const size_t close = pattern.find('}', i + 1);
            size_t index = 0;
            // Needs one to five characters between the braces, which also keeps the index from
            // overflowing; "{}" fails here.
            bool ok = close != std::string_view::npos && close > i + 1 && close - i <= 6;
            for (size_t k = i + 1; ok && k < close; ++k) {
                if (pattern[k] < '0' || pattern[k] > '9')
                    ok = false;
                else
                    index = index * 10 + static_cast<size_t>(pattern[k] - '0');
            }
            if (ok && index < count) {
                out += args[index];
                i = close + 1;
            } else {
                // Only the brace is copied; the following passes copy the rest as plain text. The
                // flag limits the warning to one per call.
                bad = true;
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    if (bad)
        log::warning(
            log::line("text template \"", pattern, "\" has a placeholder without a value"));
    return out;
}

}  // namespace canopy::fmt
