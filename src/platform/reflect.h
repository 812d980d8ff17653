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
#include <array>
#include <functional>
#include <map>
#include <memory>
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

template <class T>
class Fields {
  public:
    using Reader = std::function<void(T& self, const Json& value, SceneReader& reader)>;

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
            if (!arg.is_null()) value = arg.get<Arg>();
            (static_cast<T*>(self)->*fn)(value);
        };
        return *this;
    }

    const std::map<std::string, Reader>& readers() const { return readers_; }
    const std::map<std::string, OpFn>& ops() const { return ops_; }
    const std::vector<std::string>& order() const { return order_; }

  private:
    std::map<std::string, Reader> readers_;
    std::map<std::string, OpFn> ops_;
    std::vector<std::string> order_;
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
    order_.push_back(name);
    return *this;
}

}  // namespace canopy
