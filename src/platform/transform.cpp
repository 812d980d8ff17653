#include "platform/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace canopy {

Transform* Transform::parent() const {
    return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    owner_->setParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
    return owner_->children().size();
}

Transform* Transform::child(std::size_t i) const {
    GameObject* c = owner_->child(i);
    return c ? &c->transform() : nullptr;
}

int Transform::siblingIndex() const {
    if (!owner_->parent()) return 0;
    auto& list = owner_->parent()->children();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    if (!owner_->parent()) return;
    auto& list = owner_->parent_->children_;
    int from = siblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void Transform::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(childCount() + 1000000));
}
void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

Transform* Transform::find(std::string_view path) const {
    const GameObject* cur = owner_;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children())
            if (c->name() == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&cur->transform());
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(Quat world) {
    Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * glm::vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, up));
}

}  // namespace canopy
