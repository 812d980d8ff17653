/*
 * Converts JSON values into fields in two phases. Numbers and colours are written at once, while
 * event bindings are queued as closures that finish() runs once the objects exist. The closures
 * hold the reader's address and that of the field they fill, so both must stay in place until
 * then.
 */
#include "platform/scene_reader.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/scene_file.h"

namespace canopy {

// Components missing from a short array or an object keep what out already holds, so callers
// choose the defaults. n may be at most 4, the number of names below.
void SceneReader::readFloats(const Json& v, float* out, int n) {
    if (v.is_array()) {
        for (int i = 0; i < n && i < static_cast<int>(v.size()); ++i)
            out[i] = v[i].is_number() ? v[i].get<float>() : 0.0f;
    } else if (v.is_object()) {
        static const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i)
            if (auto it = v.find(names[i]); it != v.end() && it->is_number())
                out[i] = it->get<float>();
    }
}

void SceneReader::read(const Json& v, Color& out) {
    // [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() >= 7 && s[0] == '#') {
            auto hex = [&](std::size_t at) {
                return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f;
            };
            // "#ff8000" gives 1, 128/255 (about 0.5) and 0, with alpha 1 because there is no
            // fourth pair.
            out = {hex(1), hex(3), hex(5), s.size() >= 9 ? hex(7) : 1.0f};
        }
        return;
    }
    float c[4] = {out.r, out.g, out.b, out.a};
    // Three numbers mean an opaque colour, whatever alpha the field held before.
    if (v.is_array() && v.size() == 3) c[3] = 1.0f;
    readFloats(v, c, 4);
    out = {c[0], c[1], c[2], c[3]};
}

void SceneReader::read(const Json& v, GameEvent& out) {
    out.removeAllListeners();
    if (!v.is_array()) return;
    for (const auto& b : v) {
        Json binding = b;
        deferred_.push_back([this, binding, &out] {
            if (auto fn = resolveBinding(binding)) out.addListener(std::move(fn));
        });
    }
}

// "@Door/Handle" is searched from the engine as "Door/Handle", "@./Lid" below the template root as
// "Lid", and "@." is the template root itself.
GameObject* SceneReader::resolveObject(std::string_view ref) const {
    if (ref.empty()) return nullptr;
    if (ref[0] == '@') ref.remove_prefix(1);
    if (ref.starts_with("./")) {
        if (!templateRoot_) return nullptr;
        ref.remove_prefix(2);
        if (ref.empty()) return templateRoot_;
        Transform* t = templateRoot_->transform().find(ref);
        return t ? &t->gameObject() : nullptr;
    }
    if (ref == ".") return templateRoot_;
    return engine_.find(ref);
}

std::function<void()> SceneReader::resolveBinding(const Json& binding) const {
    if (!binding.is_object()) return nullptr;
    std::string target = binding.value("target", std::string());
    std::string op = binding.value("op", std::string());
    std::string type = binding.value("component", std::string());
    Json arg = binding.contains("arg") ? binding["arg"] : Json();
    GameObject* obj = resolveObject(target);
    if (!obj || op.empty()) {
        log::warning(log::line("binding not resolved: ", target, " ", op));
        return nullptr;
    }
    // Belongs to the object, not to a component, so it is handled before the registry look-up.
    // Without a boolean arg it activates.
    if (op == "SetActive") {
        Ref<GameObject> ref(obj);
        bool on = arg.is_boolean() ? arg.get<bool>() : true;
        return [ref, on] {
            if (GameObject* o = ref.get()) o->setActive(on);
        };
    }
    // The first component offering the operation wins.
    for (auto& c : obj->components()) {
        if (const OpFn* fn = registry_.findOp(*c, op, type)) {
            Ref<Component> ref(c.get());
            OpFn call = *fn;
            return [ref, call, arg] {
                if (Component* comp = ref.get(); comp && !comp->isDestroying()) call(comp, arg);
            };
        }
    }
    log::warning(log::line("no operation ", op, " on ", target));
    return nullptr;
}

SceneReader& SceneReader::nest() {
    // Held by pointer so the returned reference survives growth of nested_; it ends with finish().
    nested_.push_back(std::make_unique<SceneReader>(engine_, registry_));
    return *nested_.back();
}

void SceneReader::finish() {
    for (auto& inner : nested_) inner->finish();
    nested_.clear();
    // Resolving may not add more work, but loop in case a resolution defers another.
    while (!deferred_.empty()) {
        // The queue is moved out first, so a closure that defers more work does not change the
        // list being walked.
        auto work = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : work) fn();
    }
}

}  // namespace canopy
