#pragma once
// Base of every behaviour on a scene object. The engine calls the life-cycle moments:
//   awake       once, when the object is first active (after a whole scene is built)
//   onEnable    each time it becomes enabled and active
//   start       once, before its first update
//   update / fixedUpdate (0.02 s steps) / lateUpdate
//   onDisable   each time it stops being enabled and active
//   onDestroy   once, at the end of the frame it was destroyed in
//   onApplicationPause / onApplicationQuit
// Timed tasks and named delayed calls belong to a component and end with it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/task.h"

namespace canopy {

class Engine;

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Engine& engine() const { return object_->engine(); }
    const std::string& name() const { return object_->name(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }
    // Components are numbered as they are added; the engine's phases run in this order.
    std::uint64_t creationOrder() const { return order_; }
    bool isDestroying() const { return destroying_ || (object_ && object_->isDestroying()); }

    // Timed tasks. The task runs at once up to its first wait. It ends when this component is
    // destroyed or its object deactivated; whoever awaits it then sees "cancelled".
    TaskHandle startTask(Task task);
    void stopTask(const TaskHandle& handle);
    void stopAllTasks();

    // Named delayed calls on scaled time. A later invoke or cancel of the same name replaces it.
    void invoke(std::string_view name, float delaySeconds, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The engine keeps a list per phase of the active, enabled components that have their own
    // version: the base versions note that they were reached, which takes the component off.
    virtual void update() { lacks_ |= kLacksUpdate; }
    virtual void fixedUpdate() { lacks_ |= kLacksFixedUpdate; }
    virtual void lateUpdate() { lacks_ |= kLacksLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

  private:
    friend class Engine;
    friend class GameObject;
    // One bit per phase, in the engine's phase order.
    static constexpr std::uint8_t kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4;
    GameObject* object_ = nullptr;
    std::uint64_t order_ = 0;    // registration order: phases and starts run in it
    std::uint8_t lacks_ = 0;     // phases whose base version was reached
    std::uint8_t inPhases_ = 0;  // phases whose list holds this component
    bool startQueued_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable sent without a matching onDisable
    bool destroying_ = false;
    bool destroyed_ = false;  // onDestroy sent
};

}  // namespace canopy
