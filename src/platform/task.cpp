/*
 * Implements what a task does when it waits, fails or is destroyed. Each awaiter writes the kind
 * of wait and its condition into the waiting task's TaskState and resumes nothing itself. Awaiting
 * a Task directly starts it as a sub-task, while awaiting a TaskHandle only waits for one that
 * already exists.
 */
#include "platform/task.h"

#include <exception>

#include "platform/engine.h"
#include "platform/log.h"

namespace canopy {

void Task::promise_type::unhandled_exception() {
    // A failing task ends alone; the game goes on.
    try {
        // Rethrows the exception in flight so the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        log::error(log::line("task ended by exception: ", e.what()));
    } catch (...) {
        log::error("task ended by unknown exception");
    }
}

Task& Task::operator=(Task&& o) noexcept {
    // Without this check, self-assignment would destroy the frame and then lose the handle.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

namespace {
TaskState& stateOf(Task::Handle h) {
    return *h.promise().state;
}
Engine& engine() {
    return Engine::current();
}
}  // namespace

void WaitForSeconds::await_suspend(Task::Handle h) const {
    TaskState& s = stateOf(h);
    s.wait = WaitKind::Seconds;
    // An absolute time: 0.5 seconds asked for at time 10 gives 10.5.
    s.resumeAt = engine().clock().time() + seconds;
}

void WaitForRealSeconds::await_suspend(Task::Handle h) const {
    TaskState& s = stateOf(h);
    s.wait = WaitKind::RealSeconds;
    s.resumeAt = engine().clock().realTime() + seconds;
}

void NextFrame::await_suspend(Task::Handle h) const {
    TaskState& s = stateOf(h);
    s.wait = WaitKind::NextFrame;
    s.frame = engine().clock().frameCount();
}

void EndOfFrame::await_suspend(Task::Handle h) const {
    TaskState& s = stateOf(h);
    s.wait = WaitKind::EndOfFrame;
    s.frame = engine().clock().frameCount();
}

void WaitUntil::await_suspend(Task::Handle h) const {
    TaskState& s = stateOf(h);
    s.wait = WaitKind::Until;
    s.until = condition;
}

void TaskHandle::Awaiter::await_suspend(Task::Handle h) const {
    TaskState& s = stateOf(h);
    s.wait = WaitKind::Task;
    s.awaited = target;
    s.ownsAwaited = false;
}

bool TaskHandle::Awaiter::await_resume() const {
    // An empty handle counts as finished.
    return !target || target->finished;
}

Task::SubTaskAwaiter Task::operator co_await() && {
    return SubTaskAwaiter{std::move(*this), nullptr};
}

// Starts the sub-task under the parent's owner, or under none if the parent is ownerless. The
// parent's wait is recorded only if the sub-task is still running; returning false makes the
// parent continue at once.
bool Task::SubTaskAwaiter::await_suspend(Task::Handle h) {
    TaskState& parent = stateOf(h);
    Component* owner = parent.ownerless ? nullptr : parent.owner.get();
    std::shared_ptr<TaskState> started;
    engine().startTaskFor(owner, std::move(task), &started);
    sub = started;
    if (!sub || sub->done()) return false;  // finished synchronously: go on without suspending
    parent.wait = WaitKind::Task;
    parent.awaited = sub;
    parent.ownsAwaited = true;
    return true;
}

// Gives false when no state came back or the sub-task ended without being marked finished.
bool Task::SubTaskAwaiter::await_resume() const {
    return sub && sub->finished;
}

}  // namespace canopy
