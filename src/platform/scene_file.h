#pragma once
// Scene files and templates: JSON in the content folder, built into scene objects through the
// registry of component types.
//
//   {"objects": [ {"name": "Door", "tag": "Door", "layer": 0, "active": true,
//                  "position": [0, 0, 1], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                  "components": [ {"type": "doorScript", "enabled": true, "openAngle": 90} ],
//                  "children": [ ... ] },
//                 {"name": "Pot1", "template": "Basic", "position": [1, 0, 0],
//                  "overrides": {"IntrectionScript": {"PotGrowingSession": 2}}} ]}
//
// Templates live in content/templates/<name>.json (one root object); scenes in
// content/scenes/<name>.json, listed by build index in content/scenes/build.json.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/json.h"
#include "platform/reflect.h"
#include "platform/scene_reader.h"

namespace canopy {

class Engine;
class GameObject;
class Component;

class ComponentRegistry {
  public:
    struct Entry {
        std::string name;
        std::function<Component&(GameObject&)> create;
        std::function<void(Component&, const Json&, SceneReader&)> read;
        std::function<bool(const Component&)> is;
        const std::map<std::string, OpFn>* ops = nullptr;
    };

    template <class T>
    void add(const std::string& name) {
        Entry e;
        e.name = name;
        e.create = [](GameObject& o) -> Component& { return o.addComponent<T>(); };
        e.read = [name](Component& c, const Json& fields, SceneReader& reader) {
            const auto& f = fieldsOf<T>();
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                if (it.key() == "type" || it.key() == "enabled") continue;
                auto r = f.readers().find(it.key());
                if (r != f.readers().end())
                    r->second(static_cast<T&>(c), it.value(), reader);
                else
                    log::warning(log::line("unknown field \"", it.key(), "\" of ", name));
            }
        };
        e.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        e.ops = &fieldsOf<T>().ops();
        entries_[name] = std::move(e);
        names_.emplace(std::type_index(typeid(T)), name);
    }
    const Entry* find(const std::string& name) const;
    // The name `c`'s own type is registered under (the scene's name for it), or null.
    const std::string* nameOf(const Component& c) const;
    // The operation `op` of `c` (of type `typeName` when given), or null.
    const OpFn* findOp(const Component& c, const std::string& op,
                       const std::string& typeName = {}) const;

  private:
    std::map<std::string, Entry> entries_;
    std::map<std::type_index, std::string> names_;
};

// The registry the game and the platform fill at start-up.
ComponentRegistry& componentRegistry();

class SceneFiles {
  public:
    SceneFiles(Engine& engine, const ComponentRegistry& registry,
               std::filesystem::path contentRoot);

    const std::filesystem::path& contentRoot() const { return root_; }
    // Builds the scene of this build index into the engine (inside the engine's build scope).
    bool buildScene(int index);
    bool buildSceneFile(const std::string& name);
    std::string sceneName(int index) const;
    int sceneCount() const { return static_cast<int>(buildOrder_.size()); }
    // Builds a template under `parent` (null: a root). Awake/onEnable have run when it returns.
    GameObject* instantiate(const std::string& templateName, GameObject* parent = nullptr);
    bool hasTemplate(const std::string& templateName) const;
    // Parsed JSON of a content file (cached), or null when missing or unreadable.
    const Json* contentJson(const std::string& relativePath) const;

  private:
    GameObject& buildObject(const Json& desc, GameObject* parent, SceneReader& reader);
    void applyObjectFields(GameObject& obj, const Json& desc);

    Engine& engine_;
    const ComponentRegistry& registry_;
    std::filesystem::path root_;
    std::vector<std::string> buildOrder_;
    mutable std::map<std::string, std::unique_ptr<Json>> cache_;
};

// The scene files of the running game; game code instantiates templates by name through it.
SceneFiles* sceneFiles();
void setSceneFiles(SceneFiles* files);

}  // namespace canopy
