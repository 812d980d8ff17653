#pragma once
// Fields and operations of components and records, by name, so scene files and templates can set
// values and bind buttons and events to operations. A type describes itself once:
//
//   struct Door : Component {
//       float openAngle = 90;
//       Ref<GameObject> handle;
//       std::vector<int> prices;
//       GameEvent onOpened;
//       void Open();
//       void SetLocked(bool);
//       static void describe(Fields<Door>& f) {
//           f.field("openAngle", &Door::openAngle).field("handle", &Door::handle)
//            .field("prices", &Door::prices).field("onOpened", &Door::onOpened)
//            .op("Open", &Door::Open).op("SetLocked", &Door::SetLocked);
//       }
//   };
//
// Field kinds: bool, int, float, double, std::string, Vec2, Vec3, Vec4, Color, enums (as numbers),
// Ref<GameObject>, Ref<SomeComponent>, GameEvent (a list of bindings), records with their own
// describe(), and std::vector / std::array of any of these. Operations take no argument or one
// bool, int, float or string.
//
// The same list makes a record's JSON (platform/json.h: json::toJson / fromJson, the file store's
// records): the fields of the kinds JSON keeps (numbers, bool, enums, text, records, vectors of
// these), written in the listed order.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/game_event.h"
#include "platform/handle.h"
#include "platform/json.h"
#include "platform/math.h"

namespace canopy {

class Component;
class GameObject;
class SceneReader;

// Operation called with an optional argument from a scene file.
using OpFn = std::function<void(void* self, const Json& arg)>;

// An operation's number argument as its parameter's type. A number the type cannot hold (1e30
// for an int, 1e39 for a float) is refused with std::out_of_range: converting it is undefined.
template <class Arg>
Arg opArgument(const Json& arg) {
    if constexpr (std::is_arithmetic_v<Arg> && !std::is_same_v<Arg, bool>) {
        using Limits = std::numeric_limits<Arg>;
        bool fits = true;
        if (arg.is_number_float()) {
            const double v = arg.get<double>();
            if constexpr (std::is_integral_v<Arg>)
                fits = v > static_cast<double>(Limits::lowest()) - 1.0 &&
                       v < static_cast<double>(Limits::max()) + 1.0;
            else
                fits = std::isfinite(v) && std::fabs(v) <= static_cast<double>(Limits::max());
        } else if (arg.is_number_unsigned()) {
            fits = arg.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
        } else if (arg.is_number_integer() && std::is_integral_v<Arg>) {
            const std::int64_t v = arg.get<std::int64_t>();
            fits = (!std::is_signed_v<Arg> ? v >= 0
                                           : v >= static_cast<std::int64_t>(Limits::lowest())) &&
                   (v < 0 ||
                    static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max()));
        }
        if (!fits) throw std::out_of_range("number out of range: " + arg.dump());
    }
    return arg.get<Arg>();
}

template <class T>
class Fields {
  public:
    using Reader = std::function<void(T& self, const Json& value, SceneReader& reader)>;
    // A field as a JSON record member.
    struct JsonField {
        std::string name;
        std::function<void(Json& record, const T& self)> put;
        std::function<void(const Json& record, T& self)> take;
        // Where the member lies in T, to check the list against the declaration order.
        std::function<std::ptrdiff_t(const T& self)> offset;
    };

    // `B` is T or one of its bases, so a type can list the fields it inherits.
    template <class M, class B>
    requires std::is_base_of_v<B, T> Fields& field(const char* name, M B::*member);

    template <class B>
    requires std::is_base_of_v<B, T> Fields& op(const char* name, void (B::*fn)()) {
        ops_[name] = [fn](void* self, const Json&) { (static_cast<T*>(self)->*fn)(); };
        return *this;
    }
    template <class A, class B>
    requires std::is_base_of_v<B, T> Fields& op(const char* name, void (B::*fn)(A)) {
        using Arg = std::decay_t<A>;
        ops_[name] = [fn](void* self, const Json& arg) {
            Arg value{};
            if (!arg.is_null()) value = opArgument<Arg>(arg);
            (static_cast<T*>(self)->*fn)(value);
        };
        return *this;
    }

    const std::map<std::string, Reader>& readers() const { return readers_; }
    const std::map<std::string, OpFn>& ops() const { return ops_; }
    const std::vector<JsonField>& jsonFields() const { return jsonFields_; }

  private:
    std::map<std::string, Reader> readers_;
    std::map<std::string, OpFn> ops_;
    std::vector<JsonField> jsonFields_;
};

template <class T>
concept Described = requires(Fields<T>& f) {
    T::describe(f);
};

template <class T>
const Fields<T>& fieldsOf() {
    static const Fields<T> fields = [] {
        Fields<T> f;
        T::describe(f);
        return f;
    }();
    return fields;
}

// Member kinds a JSON record keeps: see platform/json.h.
template <class M>
struct JsonStorable : std::bool_constant<std::is_arithmetic_v<M> || std::is_enum_v<M> ||
                                         std::is_same_v<M, std::string> ||
                                         (std::is_aggregate_v<M> && Described<M>)> {};
template <class E, class A>
struct JsonStorable<std::vector<E, A>> : JsonStorable<E> {};

namespace json {

template <class T>
Json recordToJson(const T& record) {
    // Files are written in declaration order, so a list in another order is a fault of the
    // record's describe(), refused before anything is written.
    static const bool inOrder = [] {
        const T probe{};
        std::ptrdiff_t last = -1;
        for (const auto& f : fieldsOf<T>().jsonFields()) {
            const std::ptrdiff_t at = f.offset(probe);
            if (at <= last) return false;
            last = at;
        }
        return true;
    }();
    if (!inOrder)
        throw std::logic_error("a record's describe() lists its fields out of declaration order");
    Json j = Json::object();
    for (const auto& f : fieldsOf<T>().jsonFields()) f.put(j, record);
    return j;
}

template <class T>
void recordFromJson(const Json& j, T& record) {
    for (const auto& f : fieldsOf<T>().jsonFields()) f.take(j, record);
}

}  // namespace json
}  // namespace canopy

#include "platform/scene_reader.h"

namespace canopy {

template <class T>
template <class M, class B>
requires std::is_base_of_v<B, T> Fields<T>
&Fields<T>::field(const char* name, M B::*member) {
    readers_[name] = [member](T& self, const Json& value, SceneReader& reader) {
        reader.read(value, self.*member);
    };
    if constexpr (JsonStorable<M>::value) {
        std::string key = name;
        jsonFields_.push_back({key,
                               [member, key](Json& j, const T& self) {
                                   json::putField(j, key.c_str(), self.*member);
                               },
                               [member, key](const Json& j, T& self) {
                                   json::takeField(j, key.c_str(), self.*member);
                               },
                               [member](const T& self) {
                                   return reinterpret_cast<const char*>(&(self.*member)) -
                                          reinterpret_cast<const char*>(&self);
                               }});
    }
    return *this;
}

}  // namespace canopy
