/*
 * Keeps the object tree and its activity flags consistent and tells the engine about changes. Each
 * object is owned by its parent's child list or the engine's root list. Activity is cached per
 * object: a change first refreshes the flags down the tree, and only then is the engine notified
 * for the object where it began.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/engine.h"

namespace canopy {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go first, so their handles die before ours.
    children_.clear();
    components_.clear();
}

void GameObject::setTag(std::string t) {
    tag_ = std::move(t);
    engine_->noteStructureChange();
}

void GameObject::setLayer(int l) {
    layer_ = l;
    engine_->noteStructureChange();
}

void GameObject::refreshActivity() {
    // Relies on the parent's cached flag, so parents must be refreshed before children. If the
    // result is unchanged, the subtree's flags still hold and the walk stops.
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        engine_->componentActivityChanged(*c);
        if (now) engine_->queueStart(*c);  // it may start now
    }
    for (auto& ch : children_) ch->refreshActivity();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    refreshActivity();
    engine_->noteStructureChange();
    bool nowActive = activeInHierarchy();
    // Switching an object under an inactive parent changes only its own flag; no activation notice
    // is sent.
    if (wasActive != nowActive) propagateActivation(nowActive);
}

void GameObject::propagateActivation(bool nowActive) {
    if (nowActive)
        engine_->notifyActivation(*this);
    else
        engine_->notifyDeactivation(*this);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values are read before relinking, since they depend on the old parent.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    auto& from = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Holds ownership while the object is in neither list; erasing the entry without this would
    // delete it.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    auto& to = newParent ? newParent->children_ : engine_->roots_;
    to.push_back(std::move(self));
    refreshActivity();
    transform_.markChanged();
    engine_->noteStructureChange();

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3(1);
        transform_.setLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
    }
    bool nowActive = activeInHierarchy();
    // Sent last, when parent, flags and transform are already in place.
    if (wasActive != nowActive) propagateActivation(nowActive);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The back pointer and ownership are set before registration, so the engine receives a
    // component that already has its object.
    ref.object_ = this;
    components_.push_back(std::move(c));
    engine_->noteStructureChange();
    engine_->registerComponent(ref);
}

bool GameObject::isComponentDead(const Component& c) {
    return c.destroyed_;
}

}  // namespace canopy
