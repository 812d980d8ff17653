#pragma once
// Number texts as the game shows them, in one place: fixed decimals, zero padding, the default
// text of a real, banker's rounding and "{0}" templates.
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace canopy::fmt {

// Fixed one / zero decimals ("0.0" and "0" formats). Rounds half away from zero on the short
// decimal of the float (see format.cpp). NaN and infinities print as "NaN", "Infinity",
// "-Infinity"; a value that rounds to zero prints without a minus sign.
std::string f1(float value);
std::string f0(float value);

// "00" and "000": at least two / three digits, the minus sign in front (-5 -> "-05").
std::string pad2(int value);
std::string pad3(int value);

// The shortest decimal digits that read back as the same float, e.g. 0.1f -> "1" with
// exponent -1. `digits` has no leading or trailing zeros ("0" for zero); the value is
// 0.d1d2d3... * 10^(exponent + 1), i.e. `exponent` is the power of ten of the first digit.
struct ShortDecimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
// Only for finite values.
ShortDecimal shortDecimal(float value);

// The default text of a real: shortest round-trip digits, plain below 10^7 and from 10^-4 up,
// with an exponent otherwise: "1.5", "100", "0.0001", "1E+07", "1E-05", "1.5E-05"; negative zero
// is "0". The bounds are on the first digit's power of ten, as the classic runtime draws them.
std::string realText(float value);

// Rounds to the nearest integer, a tie to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// Replaces "{0}", "{1}", ... with args[0], args[1], ...; "{{" and "}}" stand for single braces.
// A placeholder without a matching argument stays as written (and logs a warning).
std::string formatTemplateList(std::string_view pattern, const std::string* args, size_t count);

namespace detail {
inline std::string argText(std::string_view s) {
    return std::string(s);
}
inline std::string argText(const char* s) {
    return s ? std::string(s) : std::string();
}
inline std::string argText(const std::string& s) {
    return s;
}
inline std::string argText(char c) {
    return std::string(1, c);
}
inline std::string argText(bool b) {
    return b ? "True" : "False";
}
inline std::string argText(float v) {
    return realText(v);
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string argText(T v) {
    return std::to_string(v);
}
}  // namespace detail

// formatTemplate("OutOffCash_Level_{0}_Seed_ID_{1}", 3, 7) -> "OutOffCash_Level_3_Seed_ID_7".
// Arguments: texts, integers, bools ("True"/"False") and floats (as realText).
template <class... Args>
std::string formatTemplate(std::string_view pattern, const Args&... args) {
    // The trailing empty text keeps the array non-empty when there are no arguments.
    const std::string texts[] = {detail::argText(args)..., std::string()};
    return formatTemplateList(pattern, texts, sizeof...(Args));
}

}  // namespace canopy::fmt
