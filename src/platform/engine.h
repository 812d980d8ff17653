#pragma once
// The engine: owns the scene objects, runs the frame loop, the timed tasks and delayed calls, and
// loads scenes by build index. Everything runs on one thread; worker threads hand results back
// through the main-thread queue, which the frame loop drains first.
//
// Frame order: drain main-thread queue, scene loads, start, fixed steps (0.02 s), update, tasks,
// delayed calls, systems' update, late update, end-of-frame tasks, destruction of marked objects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/task.h"

namespace canopy {

class Engine;
class Services;

// Frame-loop participants that are not scene components (tweens, physics, navigation, audio).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void fixedStep(Engine&) {}
    virtual void update(Engine&) {}
    virtual void lateUpdate(Engine&) {}
    // A scene is about to be unloaded (objects of the old scene still exist).
    virtual void sceneUnloading(Engine&) {}
};

// Progress of a background scene load. With allowSceneActivation false the load holds at 0.9.
struct SceneLoad {
    int index = 0;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class Engine {
    friend class GameObject;

  public:
    // With fresh services, or those installed on this thread while no engine was alive.
    Engine();
    // On the services of an engine gone before it (a front end or a test that rebuilds its
    // engine for a scene reload keeps the store, the folder and the game's state).
    explicit Engine(std::shared_ptr<Services> services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this thread's game (the newest one alive).
    static Engine& current();
    static Engine* currentOrNull();

    // The engine's services (store, random, analytics, ...): its own, never another engine's.
    Services& services() { return *services_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject& object);
    void destroy(Component& component);
    void dontDestroyOnLoad(GameObject& object);
    std::vector<GameObject*> roots() const;
    // Object by path of names from a root ("Canvas/HUD/Cash"); active or not.
    GameObject* find(std::string_view path) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& ref : componentsOfType<T>()) {
            Component* c = ref.get();
            if (!c || c->isDestroying()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            return componentCast<T>(c);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& ref : componentsOfType<T>()) {
            Component* c = ref.get();
            if (!c || c->isDestroying()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            out.push_back(componentCast<T>(c));
        }
        return out;
    }
    // Every component that is a T, destroyed or inactive ones included, in the order they were
    // added. Kept up to date as components come and go, so per-frame look-ups cost only the
    // matches. The list may grow while it is walked: copy it first when a call may add
    // components.
    template <class T>
    const std::vector<Ref<Component>>& componentsOfType() const {
        auto it = byType_.find(&typeid(T));
        if (it != byType_.end()) return it->second.items;
        return addTypeList(&typeid(T),
                           [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }

    // While a build scope is open, new components get no awake/onEnable; closing the outermost
    // scope sends them for everything built, so components can rely on references set by the
    // scene file when they wake.
    class BuildScope {
      public:
        explicit BuildScope(Engine& e) : e_(e) { ++e_.buildDepth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& e_;
    };

    // Tasks not owned by a component (front ends, tests); they end only when stopped.
    TaskHandle startTask(Task task);
    void stopTask(const TaskHandle& handle);
    std::size_t runningTaskCount() const;

    // Scenes.
    using SceneBuilder = std::function<void(Engine&, int index)>;
    void setSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    // Takes effect at the start of the next frame.
    void loadScene(int index);
    std::shared_ptr<SceneLoad> loadSceneAsync(int index);
    int activeSceneIndex() const { return activeScene_; }
    // Loads a scene at once (start-up, tests).
    void loadSceneNow(int index);

    // Systems.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* system() const {
        // Systems are only ever added, so the first one that is a T stays the answer.
        const std::type_info* type = &typeid(T);
        for (const auto& [known, found] : systemsByType_)
            if (known == type) return static_cast<T*>(found);
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (systemsByType_.size() < kSystemTypes) systemsByType_.emplace_back(type, t);
                return t;
            }
        return nullptr;
    }

    // One frame of `unscaledDelta` real seconds.
    void tick(float unscaledDelta);
    void sendApplicationPause(bool paused);
    // Sends onApplicationQuit to every component and marks the engine as quitting.
    void quit();
    bool quitting() const { return quitting_; }
    // Hooks run once per frame before anything else (main-thread queue drain, input).
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    // Counts changes that can move a layout or a collider without touching a transform: objects
    // created, freed, shown, hidden or re-parented, components added, removed, enabled or
    // disabled, tags and layers.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void noteStructureChange() { ++structureVersion_; }

    // Watched transforms (Transform::watch) whose world pose changed since the list was last
    // cleared, each once. An entry may have been freed since: read it only while the structure
    // count stands where it stood when the list was last cleared.
    const std::vector<Transform*>& movedTransforms() const { return moved_; }
    void clearMovedTransforms() {
        moved_.clear();
        ++movedRound_;
    }
    void noteMoved(Transform& t, std::uint64_t& notedIn) {
        if (notedIn == movedRound_) return;
        notedIn = movedRound_;
        moved_.push_back(&t);
    }

    // Internal, used by GameObject/Component/Task.
    void registerComponent(Component& c);
    // The component's activity or enabled state changed.
    void componentActivityChanged(Component& c) { refreshPhases(c); }
    // The component may have become active and enabled: it starts at the next start pass (or
    // in the pass under way when that has not reached it yet).
    void queueStart(Component& c);
    void notifyActivation(GameObject& object);
    void notifyDeactivation(GameObject& object);
    void sendEnable(Component& c);
    void sendDisable(Component& c);
    TaskHandle startTaskFor(Component* owner, Task task,
                            std::shared_ptr<TaskState>* outState = nullptr);
    void stopTasksOf(const Component& owner);
    void cancelTask(const std::shared_ptr<TaskState>& s);
    void cancelTask(TaskState& s);
    void invokeLater(Component& owner, std::string_view name, float delay,
                     std::function<void()> fn);
    void cancelInvoke(const Component& owner, std::string_view name);
    void cancelInvokesOf(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view name) const;
    // The task being resumed, or null.
    TaskState* currentTask() const { return running_; }

  private:
    struct DelayedCall {
        Ref<Component> owner;
        std::string name;
        double due;
        std::function<void()> fn;
        bool cancelled = false;
    };

    // The state stays alive through the call: tasks_ holds it until the end of runTasks.
    void resume(TaskState& s);
    bool ready(const TaskState& s) const;
    void runTasks(bool endOfFrame);
    void runDelayedCalls();
    void processSceneLoads();
    void performLoad(int index);
    void destroyNow(GameObject& object);
    void sendDestroyCallbacks(GameObject& object);
    void processDestroyed();
    void wakeBuilt();
    void runStarts();
    // A component with its registration order, for the lists walked in that order.
    struct OrderedRef {
        std::uint64_t order;
        Ref<Component> component;
    };
    enum PhaseIndex { kFixedPhase, kUpdatePhase, kLatePhase, kPhaseCount };
    using Phase = void (Component::*)();
    void runPhase(PhaseIndex index, Phase phase);
    // Puts the component on, or takes it off, the phase lists after its activity, enabled state
    // or phases changed.
    void refreshPhases(Component& c);
    // Takes freed components off every list.
    void dropFreed();

    struct TypeList {
        bool (*matches)(const Component*) = nullptr;
        std::vector<Ref<Component>> items;
    };
    const std::vector<Ref<Component>>& addTypeList(const std::type_info* type,
                                                   bool (*matches)(const Component*)) const;

    // Outlives everything below: components still write to the store while they are torn down.
    std::shared_ptr<Services> services_;
    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> components_;
    // Per phase: the active and enabled components with a version of their own (as far as is
    // known), by registration order; the count changes whenever a list does.
    std::vector<OrderedRef> phases_[kPhaseCount];
    std::uint64_t phaseChanges_[kPhaseCount] = {};
    // By the address of the type's record: hashing a type_index hashes the type's name. Were one
    // type to have two records, each list would still hold every component of that type.
    mutable std::unordered_map<const std::type_info*, TypeList> byType_;
    std::vector<OrderedRef> startQueue_;  // for the next start pass
    std::vector<OrderedRef> startHeap_;   // the pass under way, by registration order
    std::uint64_t nextOrder_ = 0;
    std::uint64_t startCursor_ = 0, startLimit_ = 0;
    bool starting_ = false;
    std::uint64_t structureVersion_ = 0;
    std::vector<Transform*> moved_;
    std::uint64_t movedRound_ = 1;
    std::vector<std::shared_ptr<TaskState>> tasks_;
    std::vector<DelayedCall> delayed_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    static constexpr std::size_t kSystemTypes = 16;
    mutable std::vector<std::pair<const std::type_info*, void*>> systemsByType_;
    std::vector<std::function<void()>> frameHooks_;
    TaskState* running_ = nullptr;
    SceneBuilder sceneBuilder_;
    int pendingScene_ = -1;
    std::shared_ptr<SceneLoad> asyncLoad_;
    int activeScene_ = -1;
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool quitting_ = false;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace canopy
