/*
 * Works out UI rectangles from the parent's rectangle and keeps anchoredPosition and the Transform
 * in step. Rectangles are computed on demand up the parent chain, so size queries need no sync.
 * Screen queries read world transforms, so they first place the canvas and sync the chain from the
 * top down.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/canvas.h"

namespace canopy {

const RectTransform* RectTransform::parentRectTransform() const {
    const std::uint64_t structure = engine().structureVersion();
    // A null result is cached too, so elements without a UI parent also skip the lookup until the
    // structure version moves on.
    if (parentStructure_ != structure) {
        GameObject* p = gameObject().parent();
        parentRect_ = p ? p->getComponent<RectTransform>() : nullptr;
        parentStructure_ = structure;
    }
    return parentRect_;
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const Rect p = parentRect();
    // With a parent 200 wide, anchors at 0 and 1 and a sizeDelta of -20, the width is 180; a pivot
    // of 0.5 then puts the left edge at -90.
    const Vec2 size = p.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference() const {
    const Rect p = parentRect();
    const Vec2 lo = p.min() + p.size() * anchorMin;
    const Vec2 hi = p.min() + p.size() * anchorMax;
    return lo + (hi - lo) * pivot;
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    const Rect p = parentRect();
    // Solves the size formula of rect() for sizeDelta, so the result holds only for the parent's
    // present size when the anchors are apart.
    sizeDelta[axis] = size - p.size()[axis] * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::sync() {
    // A UI root (a canvas) keeps the transform it has; its canvas places it.
    if (!parentRectTransform()) return;
    const Vec2 ref = anchorReference();
    Transform& t = transform();
    const Vec3 lp = t.localPosition();
    Vec2 local(lp.x, lp.y);
    // The Transform wins only if it alone changed since the last sync. If both or neither changed,
    // or on the first sync, the place is recomputed from anchoredPosition, which also makes the
    // element follow a resized parent.
    if (synced_ && anchoredPosition == lastAnchored_ && local != lastLocal_)
        anchoredPosition = local - ref;  // moved through the transform (a tween, a parent change)
    else
        local = ref + anchoredPosition;
    t.setLocalPosition({local.x, local.y, lp.z});
    lastAnchored_ = anchoredPosition;
    lastLocal_ = local;
    synced_ = true;
}

namespace {
void syncChain(RectTransform& rt) {
    std::vector<RectTransform*> chain;
    for (GameObject* o = &rt.gameObject(); o; o = o->parent())
        if (auto* r = o->getComponent<RectTransform>())
            chain.push_back(r);
        else
            break;
    // The chain holds at least this element, so back() is valid. The topmost one must be placed
    // first because the world transforms below build on it.
    if (auto* c = chain.back()->gameObject().getComponent<Canvas>()) c->placeOnScreen();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->sync();
}
}  // namespace

Rect RectTransform::screenRect() {
    syncChain(*this);
    const Rect r = rect();
    const Transform& t = transform();
    Vec2 lo(1e30f), hi(-1e30f);
    // All four corners are needed because under rotation any of them can be the outermost.
    for (Vec2 c : {r.min(), r.max(), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y)}) {
        Vec3 w = t.transformPoint({c.x, c.y, 0});
        lo = glm::min(lo, Vec2(w.x, w.y));
        hi = glm::max(hi, Vec2(w.x, w.y));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::containsScreenPoint(Vec2 p) {
    syncChain(*this);
    const Vec3 s = transform().lossyScale();
    if (s.x == 0 || s.y == 0) return false;  // shrunk to nothing (a pop-in tween at its start)
    const Vec3 local = transform().inverseTransformPoint({p.x, p.y, transform().position().z});
    return rect().contains({local.x, local.y});
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

RectTransform& rectTransformOf(GameObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

}  // namespace canopy
