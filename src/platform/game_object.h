#pragma once
// A scene object: name, tag, layer, activation, a transform, ordered children and components.
// Objects are owned by their parent (or by the engine's scene when they are roots); components by
// their object. Destroying marks; the engine frees the object at the end of the frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/handle.h"
#include "platform/transform.h"

namespace canopy {

class Component;
class Engine;

// dynamic_cast<T*>(c) for a component, remembered per most-derived type: that type fixes the
// object's layout, so whether it is a T and where its T part lies are the same for every object
// of it. Lookups of components run many times a frame, and the cast walks the class tree each
// time. Each thread that looks components up keeps one small table for every pair of types; a
// pair that finds no room is cast as before.
struct ComponentCasts {
    struct Known {
        const std::type_info* from = nullptr;
        const std::type_info* to = nullptr;
        std::ptrdiff_t offset = 0;
        bool isTo = false;
    };
    static constexpr std::size_t kSlots = 512;
    static constexpr int kProbes = 8;
    std::array<Known, kSlots> known{};

    static ComponentCasts& ofThisThread() {
        thread_local ComponentCasts table;
        return table;
    }
};

template <class T, class C>
T* componentCast(C* c) {
    const std::type_info* from = &typeid(*c);
    const std::type_info* to = &typeid(T);
    auto& known = ComponentCasts::ofThisThread().known;
    std::size_t i = ((reinterpret_cast<std::uintptr_t>(from) >> 4) ^
                     (reinterpret_cast<std::uintptr_t>(to) >> 6)) %
                    ComponentCasts::kSlots;
    for (int probe = 0; probe < ComponentCasts::kProbes;
         ++probe, i = (i + 1) % ComponentCasts::kSlots) {
        ComponentCasts::Known& k = known[i];
        if (k.from == from && k.to == to) {
            if (!k.isTo) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
        }
        if (!k.from) {
            T* t = dynamic_cast<T*>(c);
            k = {from, to, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0,
                 t != nullptr};
            return t;
        }
    }
    return dynamic_cast<T*>(c);
}

class GameObject : public Tracked {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date when this object or an ancestor is shown, hidden or moved.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroying() const { return destroying_; }
    // Path of names from the root, "Root/Child/Leaf".
    std::string path() const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(std::size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    // Moves this object under `newParent` (null: a root of its scene).
    void setParent(GameObject* newParent, bool worldPositionStays = true);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !isComponentDead(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !isComponentDead(*c)) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    static bool isComponentDead(const Component& c);
    void propagateActivation(bool nowActive);
    // Recomputes the activity flag here and below after activeSelf_ or parent_ changed.
    void refreshActivity();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides the referenced object; nothing when the reference is empty or its object gone.
inline void setActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get()) g->setActive(on);
}

}  // namespace canopy
