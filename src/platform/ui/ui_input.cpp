/*
 * Turns screen-pixel pointer events into calls on the components under them. A press hit-tests the
 * live hierarchy and keeps two targets, one for press and click and one for dragging, which later
 * moves and the release work from. Both are held as references and looked up again at each use,
 * because a handler may remove an object in the middle of a gesture. Hit testing keeps nothing
 * between calls: each one refreshes the canvases and walks the tree from the roots.
 */
#include "platform/ui/ui_input.h"

#include <algorithm>
#include <functional>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"

namespace canopy {

namespace {

bool isAncestorOrSelf(const GameObject& ancestor, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// Content scrolled out of a scroll view's view takes no pointers.
bool clippedAway(GameObject& object, Vec2 p) {
    // The walk starts at the parent, so a scroll view never clips graphics on its own object. With
    // nested scroll views, being outside one view is enough.
    for (GameObject* a = object.parent(); a; a = a->parent()) {
        for (auto* sr : a->getComponents<ScrollRect>()) {
            // A scroll view switched off (a tutorial step) still shows only its view.
            if (!sr->gameObject().activeInHierarchy()) continue;
            RectTransform& view = sr->view();
            // A viewport may cover only part of the scroll view. The viewport object itself and
            // anything beside it, such as a scrollbar, are not clipped by it.
            if (&view.gameObject() == &object || !isAncestorOrSelf(view.gameObject(), &object))
                continue;
            if (!view.containsScreenPoint(p)) return true;
        }
    }
    return false;
}

}  // namespace

void UiInput::refreshCanvases() {
    for (Canvas* c : engine_.findObjectsOfType<Canvas>())
        if (c->isRootCanvas() && c->isScreenSpace()) c->refresh();
}

std::vector<Graphic*> UiInput::raycastAll(Vec2 p) {
    refreshCanvases();
    struct Candidate {
        Graphic* graphic;
        int order;
        int index;
    };
    std::vector<Candidate> found;
    int index = 0;
    // Order and inCanvas go down by value, so a nested canvas that overrides sorting affects its
    // own subtree and not its siblings. An early return drops the whole subtree.
    std::function<void(GameObject&, int, bool)> visit = [&](GameObject& o, int order,
                                                            bool inCanvas) {
        if (!o.activeSelf() || o.isDestroying()) return;
        if (auto* c = o.getComponent<Canvas>()) {
            if (!c->enabled()) return;
            if (c->isRootCanvas()) {
                if (!c->isScreenSpace()) return;
                order = c->sortingOrder;
                inCanvas = true;
            } else if (c->overrideSorting) {
                order = c->sortingOrder;
            }
        }
        if (inCanvas) {
            for (auto* g : o.getComponents<Graphic>()) {
                if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
                if (!CanvasGroup::allowsRaycasts(o)) continue;
                if (!g->rectTransform().containsScreenPoint(p) || clippedAway(o, p)) continue;
                found.push_back({g, order, index});
            }
        }
        // Counting before the children are visited gives them higher indexes than their parent,
        // which puts them on top.
        ++index;
        for (auto& ch : o.children()) visit(*ch, order, inCanvas);
    };
    for (GameObject* root : engine_.roots()) visit(*root, 0, false);
    // Order 0 at indexes 3 and 7 with order 5 at index 4 sorts to 4, 7, 3. Graphics on one object
    // share an index, and the stable sort keeps their component order.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.order != b.order ? a.order > b.order : a.index > b.index;
    });
    std::vector<Graphic*> out;
    for (auto& c : found) out.push_back(c.graphic);
    return out;
}

Graphic* UiInput::raycast(Vec2 p) {
    auto all = raycastAll(p);
    return all.empty() ? nullptr : all.front();
}

// Interactability is not looked at here: a control that is enabled but not interactable still
// takes the event, and its parents do not get it.
GameObject* UiInput::handlerFor(GameObject* from, int kind) const {
    for (GameObject* o = from; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->isDestroying() || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->pointerKinds() & kind)) return o;
        }
    }
    return nullptr;
}

void UiInput::deliver(GameObject* target, int kind, const PointerData& data) {
    if (!target) return;
    // Collected before any call, since a handler may add or remove components; each one is checked
    // again just before its turn.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (h->pointerKinds() & kind))
            handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        switch (kind) {
            case PointerHandler::Down:
                h->pointerDown(data);
                break;
            case PointerHandler::Up:
                h->pointerUp(data);
                break;
            case PointerHandler::Click:
                h->pointerClick(data);
                break;
            case PointerHandler::Drag:
                h->pointerDrag(data);
                break;
        }
    }
}

void UiInput::press(Vec2 p) {
    // A second press first ends the running gesture at its last point, before the fields below are
    // overwritten.
    if (pressed_) release(last_);
    pressed_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = last_ = p;
    Graphic* hit = raycast(p);
    GameObject* over = hit ? &hit->gameObject() : nullptr;
    GameObject* down = handlerFor(over, PointerHandler::Down);
    press_ = Ref<GameObject>(down ? down : handlerFor(over, PointerHandler::Click));
    drag_ = Ref<GameObject>(handlerFor(over, PointerHandler::Drag));
    deliver(down, PointerHandler::Down, {p, p, {0, 0}});
}

void UiInput::move(Vec2 p) {
    if (!pressed_) return;
    const PointerData d{p, pressPosition_, p - last_};
    // Updated below the threshold too, so the first drag carries only the latest step: pressed at
    // x 100, then moved to 106 and 112 with threshold 10, it delivers 6, not 12.
    last_ = p;
    if (!dragging_) {
        if (!drag_ || glm::length(p - pressPosition_) < dragThreshold) return;
        dragging_ = true;
        // When one object takes both press and drag, it keeps its press and can still be clicked
        // on release.
        if (press_.get() != drag_.get()) {
            // The drag takes over: the pressed control is let go without a click.
            deliver(press_.get(), PointerHandler::Up, d);
            press_ = nullptr;
            eligibleForClick_ = false;
        }
    }
    deliver(drag_.get(), PointerHandler::Drag, d);
}

void UiInput::release(Vec2 p) {
    if (!pressed_) return;
    pressed_ = false;
    const PointerData d{p, pressPosition_, p - last_};
    last_ = p;
    Graphic* hit = raycast(p);
    GameObject* over = hit ? &hit->gameObject() : nullptr;
    deliver(press_.get(), PointerHandler::Up, d);
    if (dragging_)
        if (GameObject* dragged = drag_.get())
            for (auto& c : dragged->components())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                    h && (h->pointerKinds() & PointerHandler::Drag) && c->isActiveAndEnabled())
                    h->pointerDragEnd(d);
    // Read again because the handlers above may have destroyed the pressed object.
    GameObject* pressed = press_.get();
    if (pressed && eligibleForClick_ && handlerFor(over, PointerHandler::Click) == pressed)
        deliver(pressed, PointerHandler::Click, d);
    press_ = nullptr;
    drag_ = nullptr;
    dragging_ = false;
}

bool UiInput::tap(GameObject& object) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt || !object.activeInHierarchy()) return false;
    // The centre is read before raycast does its own refresh, so the canvases must be current
    // already.
    refreshCanvases();
    const Vec2 at = rt->screenRect().center();
    Graphic* hit = raycast(at);
    const bool reached = hit && isAncestorOrSelf(object, &hit->gameObject());
    // Sent even when something covers the object, in which case the covering control receives it.
    // The result was taken beforehand, as the click can change what is on top.
    click(at);
    return reached;
}

}  // namespace canopy
