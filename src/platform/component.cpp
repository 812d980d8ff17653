/*
 * Passes a component's enabling, timed tasks and delayed calls on to the engine, which keeps the
 * lists and is reached through the object the component is attached to.
 */
#include "platform/component.h"

#include "platform/engine.h"

namespace canopy {

Component::~Component() = default;

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Not attached yet: the flag alone is kept, as engine() needs the object.
    if (!object_) return;
    engine().noteStructureChange();
    engine().componentActivityChanged(*this);
    if (e) engine().queueStart(*this);
    // A component that has not awoken gets its onEnable when the engine wakes it, after awake.
    if (!object_->activeInHierarchy() || !awoken_) return;
    if (e)
        engine().sendEnable(*this);
    else
        engine().sendDisable(*this);
}

TaskHandle Component::startTask(Task task) {
    if (!object_ || !object_->activeInHierarchy() || isDestroying())
        return {};  // an inactive object runs no tasks
    return engine().startTaskFor(this, std::move(task));
}

void Component::stopTask(const TaskHandle& handle) {
    if (auto s = handle.state()) engine().cancelTask(s);
}

void Component::stopAllTasks() {
    engine().stopTasksOf(*this);
}

void Component::invoke(std::string_view name, float delaySeconds, std::function<void()> fn) {
    engine().invokeLater(*this, name, delaySeconds, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    engine().cancelInvoke(*this, name);
}
void Component::cancelAllInvokes() {
    engine().cancelInvokesOf(*this);
}
bool Component::isInvoking(std::string_view name) const {
    return engine().isInvoking(*this, name);
}

}  // namespace canopy
