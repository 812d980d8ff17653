#pragma once
// Reads field values from scene-file JSON. References to objects and components, and event
// bindings, are resolved once the whole scene or template is built, so files may refer forward.
//
// In files: an object reference is "@Path/From/Root", or "@./Path/From/Template/Root" inside a
// template; "" or null is none. A component reference names the object; the component is the
// first of the field's type on it. An event or button binding is
//   {"target": "@Path", "op": "Name", "component": "Type" (optional), "arg": value (optional)}.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/game_event.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/math.h"

namespace canopy {

class Engine;
class ComponentRegistry;
template <class T>
class Fields;
template <class T>
const Fields<T>& fieldsOf();

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

class SceneReader {
  public:
    SceneReader(Engine& engine, const ComponentRegistry& registry,
                GameObject* templateRoot = nullptr)
        : engine_(engine), registry_(registry), templateRoot_(templateRoot) {}
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    Engine& engine() const { return engine_; }
    const ComponentRegistry& registry() const { return registry_; }
    void setTemplateRoot(GameObject* root) { templateRoot_ = root; }

    void read(const Json& v, bool& out) {
        out = v.is_boolean() ? v.get<bool>() : (v.is_number() && v.get<double>() != 0);
    }
    void read(const Json& v, std::string& out) {
        out = v.is_string() ? v.get<std::string>() : std::string();
    }
    void read(const Json& v, double& out) { out = v.is_number() ? v.get<double>() : 0.0; }
    void read(const Json& v, Vec2& out) { readFloats(v, &out.x, 2); }
    void read(const Json& v, Vec3& out) { readFloats(v, &out.x, 3); }
    void read(const Json& v, Vec4& out) { readFloats(v, &out.x, 4); }
    void read(const Json& v, Color& out);
    void read(const Json& v, GameEvent& out);

    template <class M>
    void read(const Json& v, M& out) {
        if constexpr (std::is_same_v<M, float>) {
            out = v.is_number() ? v.get<float>() : 0.0f;
        } else if constexpr (std::is_integral_v<M>) {
            out = v.is_number() ? static_cast<M>(v.get<double>()) : M{};
        } else if constexpr (std::is_enum_v<M>) {
            out = static_cast<M>(v.is_number() ? v.get<int>() : 0);
        } else if constexpr (IsRef<M>::value) {
            readRef(v, out);
        } else if constexpr (IsVector<M>::value) {
            out.clear();
            if (!v.is_array()) return;
            out.resize(v.size());
            for (std::size_t i = 0; i < v.size(); ++i) read(v[i], out[i]);
        } else if constexpr (IsArray<M>::value) {
            if (!v.is_array()) return;
            for (std::size_t i = 0; i < v.size() && i < out.size(); ++i) read(v[i], out[i]);
        } else {
            readRecord(v, out);
        }
    }

    template <class R>
    void readRecord(const Json& v, R& out) {
        if (!v.is_object()) return;
        const auto& f = fieldsOf<R>();
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto r = f.readers().find(it.key());
            if (r != f.readers().end())
                r->second(out, it.value(), *this);
            else
                log::warning(log::line("unknown field \"", it.key(), "\" in scene file"));
        }
    }

    // Resolves everything deferred, the nested readers' first; call once the objects exist.
    void finish();
    // A reader for a template built inside this scene: its references are resolved with this
    // reader's, so a template may refer to objects of the scene built after it.
    SceneReader& nest();

    GameObject* resolveObject(std::string_view ref) const;
    // A callable for a binding; it does nothing once its target is gone.
    std::function<void()> resolveBinding(const Json& binding) const;

  private:
    void readFloats(const Json& v, float* out, int n);
    template <class T>
    void readRef(const Json& v, Ref<T>& out) {
        std::string path = v.is_string() ? v.get<std::string>() : std::string();
        if (path.empty()) {
            out = nullptr;
            return;
        }
        deferred_.push_back([this, path, &out] {
            GameObject* o = resolveObject(path);
            if (!o) {
                log::warning(log::line("scene reference not found: ", path));
                out = nullptr;
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>)
                out = Ref<GameObject>(o);
            else
                out = Ref<T>(o->getComponent<T>());
        });
    }

    Engine& engine_;
    const ComponentRegistry& registry_;
    GameObject* templateRoot_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::unique_ptr<SceneReader>> nested_;
};

}  // namespace canopy
