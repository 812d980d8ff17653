#pragma once
// A list of records as the file store writes it: {"Items":[record,record,...]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"
#include "platform/reflect.h"

namespace canopy {

class JsonHelper {
  public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;

        static void describe(Fields<Wrapper>& f) { f.field("Items", &Wrapper::Items); }
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return ToJson(array, false);
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        Wrapper<T> wrapper{array};
        const Json doc = json::toJson(wrapper);
        return prettyPrint ? dumpPretty(doc) : dumpCompact(doc);
    }

    // The records of a wrapper text; empty when the text is not one (see TryFromJson).
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        return TryFromJson<T>(json).value_or(std::vector<T>{});
    }

    // Nothing unless `json` is an object whose "Items" is an array of objects. Members missing
    // from a record leave its fields at their defaults.
    template <class T>
    static std::optional<std::vector<T>> TryFromJson(std::string_view json) {
        const std::optional<Json> doc = parseJson(json);
        if (!doc || !doc->is_object()) return std::nullopt;
        const auto items = doc->find("Items");
        if (items == doc->end() || !items->is_array()) return std::nullopt;
        std::vector<T> out;
        out.reserve(items->size());
        for (const Json& item : *items) {
            T record{};
            if (!json::fromJson(item, record)) return std::nullopt;
            out.push_back(std::move(record));
        }
        return out;
    }
};

}  // namespace canopy
