#pragma once
// Timed tasks: C++20 coroutines resumed by the engine once per frame.
//
//   Task Blink(Component& c) {
//       co_await WaitForSeconds{0.5f};      // scaled game time; stops while time scale is 0
//       co_await WaitForRealSeconds{1.0f};  // real time
//       co_await NextFrame{};
//       co_await EndOfFrame{};
//       co_await WaitUntil{[&] { return ready; }};
//       bool finished = co_await Other();    // runs Other as a sub-task; false if it was stopped
//   }
//
// Keep a co_await and a capturing lambda in separate statements: g++ 12 miscompiles the two in
// one full expression. Create the WaitUntil in its own statement, then await it.
#include <functional>
#include <memory>

#include "platform/coro.h"
#include "platform/handle.h"

namespace canopy {

class Component;
struct TaskState;

class Task {
  public:
    struct promise_type {
        std::shared_ptr<TaskState> state;
        Task get_return_object() {
            return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a Task runs it as a sub-task owned by the awaiting task's owner.
    struct SubTaskAwaiter;
    SubTaskAwaiter operator co_await() &&;

  private:
    Handle handle_ = nullptr;
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Task };

struct TaskState {
    Task::Handle handle = nullptr;
    Ref<Component> owner;
    bool ownerless = false;  // started on the engine itself; ends only when stopped
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    unsigned long long frame = 0;
    std::function<bool()> until;
    std::shared_ptr<TaskState> awaited;
    bool ownsAwaited = false;  // a sub-task that ends with this one
    bool running = false;
    bool finished = false;
    bool cancelled = false;
    bool lastAwaitCompleted = true;
    bool done() const { return finished || cancelled; }
};

// A handle to a started task; reads as not running once it ended or was stopped.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done();
    }
    bool valid() const { return !state_.expired(); }
    std::shared_ptr<TaskState> state() const { return state_.lock(); }
    void reset() { state_.reset(); }

    // co_await handle: waits until that task ends; true if it completed, false if stopped.
    struct Awaiter {
        std::shared_ptr<TaskState> target;
        bool await_ready() const { return !target || target->done(); }
        void await_suspend(Task::Handle h) const;
        bool await_resume() const;
    };
    Awaiter operator co_await() const { return Awaiter{state_.lock()}; }

  private:
    std::weak_ptr<TaskState> state_;
};

struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const {}
};

struct WaitForRealSeconds {
    float seconds = 0;
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const {}
};

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const {}
};

struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Task::Handle h) const;
    void await_resume() const {}
};

struct Task::SubTaskAwaiter {
    Task task;
    std::shared_ptr<TaskState> sub;
    bool await_ready() const { return false; }
    bool await_suspend(Task::Handle h);
    bool await_resume() const;
};

}  // namespace canopy
