#pragma once
// JSON for the game: an order-keeping document type, a parser that never throws, compact output,
// exact single-precision reals, and the way a record lists its fields.
//
// Records are the types that describe their fields (platform/reflect.h), the same list a scene
// file reads:
//
//     struct PlantExtractInfo {
//         float NumberOfPlantsCut = 0;
//         float avrgCost = 0;
//         static void describe(Fields<PlantExtractInfo>& f) {
//             f.field("NumberofPlantsCut", &PlantExtractInfo::NumberOfPlantsCut)
//                 .field("avrgCost", &PlantExtractInfo::avrgCost);
//         }
//     };
//
// Writing emits the members in the listed order, which must be the declaration order (a record
// listed otherwise is refused on first use). Reading takes each member by name; a missing member
// or one of the wrong type leaves the field at its default, so reading never throws. Field types:
// bool, integers, enums (as numbers), float (exact, short), double, std::string, std::vector of
// these, and other records. (nlohmann's own record macros sort members by name, write floats
// through double, 0.1f as 0.10000000149011612, and throw on a member of the wrong type.)
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace canopy {

using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused before parsing: nothing the game reads
// comes near it, and writing (or destroying) a very deep document recurses once per level.
inline constexpr int kMaxJsonDepth = 64;

// The document, or nothing when `text` is not JSON or nests deeper than kMaxJsonDepth. Never
// throws.
std::optional<Json> parseJson(std::string_view text);

// No whitespace between tokens, UTF-8 as is (invalid sequences become U+FFFD), no byte-order mark.
std::string dumpCompact(const Json& value);
// Four-space indentation, otherwise as dumpCompact (for files a person reads).
std::string dumpPretty(const Json& value);

// The shortest decimal that reads back as `value`, as a double, so the JSON text is short
// (0.1f is written 0.1) and readReal gives back exactly `value`. A non-finite value is never
// written: it becomes 0 (and logs an error), since NaN and infinities are not JSON.
double jsonReal(float value);
// A number as a float; `def` for anything else (or a value beyond float range).
float readReal(const Json& value, float def = 0.0f);

namespace json {

// A record's members, through its field list (defined in platform/reflect.h).
template <class T>
Json recordToJson(const T& record);
template <class T>
void recordFromJson(const Json& j, T& record);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
Json toJson(const T& v);
template <class T>
bool fromJson(const Json& j, T& out);

template <class T>
Json toJson(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return Json(jsonReal(v));
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                         std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(toJson(static_cast<const typename T::value_type&>(e)));
        return a;
    } else {
        return recordToJson(v);
    }
}

// False (and `out` untouched) when `j` does not hold a value of T's kind.
template <class T>
bool fromJson(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        if constexpr (std::is_same_v<T, float>) {
            out = readReal(j);
        } else {
            out = j.get<T>();
        }
        return true;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                              std::type_identity<T>>::type;
        if (!j.is_number()) return false;
        long double x;
        if (j.is_number_unsigned())
            x = static_cast<long double>(j.get<uint64_t>());
        else if (j.is_number_integer())
            x = static_cast<long double>(j.get<int64_t>());
        else
            x = static_cast<long double>(j.get<double>());
        if (!(x >= static_cast<long double>(std::numeric_limits<I>::min()) &&
              x <= static_cast<long double>(std::numeric_limits<I>::max())))
            return false;
        out = static_cast<T>(static_cast<I>(x));
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T items;
        items.reserve(j.size());
        for (const Json& e : j) {
            typename T::value_type item{};
            fromJson(e, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else {
        if (!j.is_object()) return false;
        recordFromJson(j, out);
        return true;
    }
}

template <class T>
void putField(Json& j, const char* name, const T& v) {
    j[name] = toJson(v);
}

template <class T>
void takeField(const Json& j, const char* name, T& v) {
    if (const auto it = j.find(name); it != j.end()) fromJson(*it, v);
}

}  // namespace json
}  // namespace canopy
