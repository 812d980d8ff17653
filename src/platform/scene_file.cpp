/*
 * Turns scene and template JSON into live objects in two passes: buildObject recursively creates
 * objects and components and reads their plain values, then SceneReader::finish fills in the
 * references, which may point at objects built later. buildSceneFile and instantiate both run the
 * two passes inside one engine build scope. Component types are looked up by name in the registry,
 * and documents come through the cache in contentJson.
 */
#include "platform/scene_file.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/services.h"

namespace canopy {

const ComponentRegistry::Entry* ComponentRegistry::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

// Matches the exact dynamic type, so a class derived from a registered one gives null here,
// although that entry's `is`, a dynamic_cast, accepts it.
const std::string* ComponentRegistry::nameOf(const Component& c) const {
    auto it = names_.find(std::type_index(typeid(c)));
    return it == names_.end() ? nullptr : &it->second;
}

const OpFn* ComponentRegistry::findOp(const Component& c, const std::string& op,
                                      const std::string& typeName) const {
    if (!typeName.empty()) {
        const Entry* e = find(typeName);
        if (!e || !e->is(c)) return nullptr;
        auto it = e->ops->find(op);
        return it == e->ops->end() ? nullptr : &it->second;
    }
    // Entries are tried in name order and a registered base class matches too, so when several
    // matching types have the operation, the alphabetically first name wins.
    for (auto& [name, e] : entries_) {
        if (!e.is(c)) continue;
        if (auto it = e.ops->find(op); it != e.ops->end()) return &it->second;
    }
    return nullptr;
}

ComponentRegistry& componentRegistry() {
    static ComponentRegistry registry;
    return registry;
}

SceneFiles* sceneFiles() {
    return Services::current().sceneFiles;
}
void setSceneFiles(SceneFiles* files) {
    Services::current().sceneFiles = files;
}

SceneFiles::SceneFiles(Engine& engine, const ComponentRegistry& registry,
                       std::filesystem::path root)
    : engine_(engine), registry_(registry), root_(std::move(root)) {
    // The build index counts string entries only: ["A", 3, "B"] gives "B" index 1. root_ must
    // already be set, as contentJson reads below it.
    if (const Json* build = contentJson("scenes/build.json"); build && build->is_array())
        for (auto& name : *build)
            if (name.is_string()) buildOrder_.push_back(name.get<std::string>());
}

// A failed read or parse is cached as null, so it is logged at most once and a file added later is
// not noticed. Documents sit behind unique_ptr and are never evicted, so returned pointers stay
// good while the cache grows.
const Json* SceneFiles::contentJson(const std::string& relativePath) const {
    auto it = cache_.find(relativePath);
    if (it != cache_.end()) return it->second.get();
    std::unique_ptr<Json> parsed;
    if (auto text = files::read(root_ / relativePath)) {
        if (auto doc = parseJson(*text))
            parsed = std::make_unique<Json>(std::move(*doc));
        else
            log::error(log::line("content file is not JSON: ", relativePath));
    }
    // Taken before the move, which leaves `parsed` empty.
    const Json* out = parsed.get();
    cache_[relativePath] = std::move(parsed);
    return out;
}

std::string SceneFiles::sceneName(int index) const {
    return index >= 0 && index < sceneCount() ? buildOrder_[index] : std::string();
}

bool SceneFiles::buildScene(int index) {
    std::string name = sceneName(index);
    if (name.empty()) {
        log::error(log::line("no scene with build index ", index));
        return false;
    }
    return buildSceneFile(name);
}

bool SceneFiles::buildSceneFile(const std::string& name) {
    const Json* doc = contentJson("scenes/" + name + ".json");
    if (!doc || !doc->contains("objects")) {
        log::error(log::line("scene file missing or without objects: ", name));
        return false;
    }
    // Opened before any object exists and closed after finish(), so references are filled in
    // before the scope ends.
    Engine::BuildScope scope(engine_);
    SceneReader reader(engine_, registry_);
    for (auto& desc : (*doc)["objects"]) buildObject(desc, nullptr, reader);
    reader.finish();
    return true;
}

bool SceneFiles::hasTemplate(const std::string& templateName) const {
    return contentJson("templates/" + templateName + ".json") != nullptr;
}

GameObject* SceneFiles::instantiate(const std::string& templateName, GameObject* parent) {
    const Json* doc = contentJson("templates/" + templateName + ".json");
    if (!doc || !doc->is_object()) {
        log::error(log::line("template not found: ", templateName));
        return nullptr;
    }
    Engine::BuildScope scope(engine_);
    SceneReader reader(engine_, registry_);
    GameObject& root = buildObject(*doc, parent, reader);
    // Must come before finish(), which resolves "@./" paths from this root.
    reader.setTemplateRoot(&root);
    reader.finish();
    return &root;
}

// Runs twice on a template's root, first with the template's values and then with the placing
// object's. An absent key leaves the earlier value: a template at [0, 1, 0] placed with only a
// scale stays at [0, 1, 0].
void SceneFiles::applyObjectFields(GameObject& obj, const Json& desc) {
    if (auto it = desc.find("name"); it != desc.end() && it->is_string())
        obj.setName(it->get<std::string>());
    if (auto it = desc.find("tag"); it != desc.end() && it->is_string())
        obj.setTag(it->get<std::string>());
    if (auto it = desc.find("layer"); it != desc.end() && it->is_number())
        obj.setLayer(it->get<int>());
    // Never finished, so it suits only values read on the spot, such as these vectors.
    SceneReader tmp(engine_, registry_);
    if (auto it = desc.find("position"); it != desc.end()) {
        Vec3 p{};
        tmp.read(*it, p);
        obj.transform().setLocalPosition(p);
    }
    if (auto it = desc.find("rotation"); it != desc.end()) {
        Vec3 r{};
        tmp.read(*it, r);
        obj.transform().setLocalEulerAngles(r);
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
        Vec3 s{1, 1, 1};
        tmp.read(*it, s);
        obj.transform().setLocalScale(s);
    }
    if (auto it = desc.find("active"); it != desc.end() && it->is_boolean())
        obj.setActive(it->get<bool>());
}

GameObject& SceneFiles::buildObject(const Json& desc, GameObject* parent, SceneReader& reader) {
    if (auto t = desc.find("template"); t != desc.end() && t->is_string()) {
        const Json* tpl = contentJson("templates/" + t->get<std::string>() + ".json");
        if (tpl && tpl->is_object()) {
            // The template gets its own reader because its "@./" paths start at its own root. It
            // is not finished here: the outer reader's finish() does that, once the surrounding
            // objects exist.
            SceneReader& inner = reader.nest();
            GameObject& root = buildObject(*tpl, parent, inner);
            inner.setTemplateRoot(&root);
            applyObjectFields(root, desc);
            if (auto o = desc.find("overrides"); o != desc.end() && o->is_object()) {
                for (auto it = o->begin(); it != o->end(); ++it) {
                    const auto* entry = registry_.find(it.key());
                    if (!entry) continue;
                    for (auto& c : root.components())
                        if (entry->is(*c)) {
                            // Read with the outer reader, so "@./" here means the outer template's
                            // root. finish() resolves nested readers first, so a reference path
                            // given here replaces the template's own. Only the first matching
                            // component on the root is changed.
                            entry->read(*c, it.value(), reader);
                            break;
                        }
                }
            }
            return root;
        }
        // Falls through to build a plain object from the description's own fields, components and
        // children.
        log::error(log::line("template not found: ", t->get<std::string>()));
    }

    const auto name = desc.find("name");
    GameObject& obj = engine_.createObject(
        name != desc.end() && name->is_string() ? name->get<std::string>() : std::string("Object"),
        parent);
    applyObjectFields(obj, desc);
    if (auto comps = desc.find("components"); comps != desc.end() && comps->is_array()) {
        for (auto& c : *comps) {
            const auto t = c.is_object() ? c.find("type") : c.end();
            const std::string type =
                t != c.end() && t->is_string() ? t->get<std::string>() : std::string();
            const auto* entry = registry_.find(type);
            if (!entry) {
                log::error(log::line("unknown component type \"", type, "\" on ", obj.path()));
                continue;
            }
            Component& comp = entry->create(obj);
            if (auto en = c.find("enabled"); en != c.end() && en->is_boolean())
                comp.setEnabled(en->get<bool>());
            // Deferred references keep the address of their field, so the component must not move
            // or be destroyed before finish().
            entry->read(comp, c, reader);
        }
    }
    // Children share this reader, so their "@./" paths start at the same template root as their
    // parent's.
    if (auto kids = desc.find("children"); kids != desc.end() && kids->is_array())
        for (auto& k : *kids) buildObject(k, &obj, reader);
    return obj;
}

}  // namespace canopy
