#pragma once
// JSON for the game: an order-keeping document type, a parser that never throws, compact output,
// exact single-precision reals, and the way a record lists its fields.
//
// Records. NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE (nlohmann-json 3.11.2) only defines converters for
// nlohmann::json, whose objects sort their members by name; with ordered_json it does not compile.
// It would also write floats through double (0.1f as 0.10000000149011612) and throw on a member of
// the wrong type. So a record declares its fields with CANOPY_JSON_RECORD, at namespace scope
// next to the struct, listing every serialised field in declaration order:
//
//     struct PlantExtractInfo { int NumberofPlantsCut = 0; float avrgCost = 0; };
//     CANOPY_JSON_RECORD(PlantExtractInfo, NumberofPlantsCut, avrgCost)
//
// Writing emits the members in that order (a compile-time check rejects a list out of
// declaration order). Reading takes each member by name; a missing member or one of the wrong
// type leaves the field at its default, so reading never throws. Field types: bool, integers,
// enums (as numbers), float (exact, short), double, std::string, std::vector of these, and other
// records.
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
        Json o = Json::object();
        to_json(o, v);  // the record's CANOPY_JSON_RECORD, found by argument-dependent lookup
        return o;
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
        from_json(j, out);  // the record's CANOPY_JSON_RECORD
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

template <size_t N>
constexpr bool ascending(const size_t (&offsets)[N]) {
    for (size_t i = 1; i < N; ++i)
        if (offsets[i] <= offsets[i - 1]) return false;
    return true;
}

}  // namespace json
}  // namespace canopy

#define CANOPY_JSON_PUT_FIELD_(f) ::canopy::json::putField(canopy_json_, #f, canopy_record_.f);
#define CANOPY_JSON_TAKE_FIELD_(f) ::canopy::json::takeField(canopy_json_, #f, canopy_record_.f);
#define CANOPY_JSON_OFFSET_(f) offsetof(CanopyRecord_, f),

// Declares how a record reads and writes itself; see the top of this file.
// clang-format off
#define CANOPY_JSON_RECORD(Type, ...)                                                              \
    inline void to_json(::canopy::Json& canopy_json_, const Type& canopy_record_) {                \
        using CanopyRecord_ = Type;                                                                \
        _Pragma("GCC diagnostic push")                                                             \
        _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                                   \
        static constexpr size_t canopy_offsets_[] = {                                              \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CANOPY_JSON_OFFSET_, __VA_ARGS__))};          \
        _Pragma("GCC diagnostic pop")                                                              \
        static_assert(::canopy::json::ascending(canopy_offsets_),                                  \
                      "CANOPY_JSON_RECORD must list the fields in declaration order");             \
        canopy_json_ = ::canopy::Json::object();                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CANOPY_JSON_PUT_FIELD_, __VA_ARGS__))             \
    }                                                                                              \
    inline void from_json(const ::canopy::Json& canopy_json_, Type& canopy_record_) {              \
        if (!canopy_json_.is_object()) return;                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CANOPY_JSON_TAKE_FIELD_, __VA_ARGS__))            \
    }
// clang-format on
