#include "platform/ui/canvas.h"

#include <functional>

#include "platform/device.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace canopy {

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject().parent();
    return !p || !p->getComponentInParent<Canvas>();
}

Vec2 Canvas::screenSize() const {
    return {static_cast<float>(device().screenWidth), static_cast<float>(device().screenHeight)};
}

float Canvas::effectiveScale() const {
    if (!isRootCanvas()) {
        Canvas* up = gameObject().parent()->getComponentInParent<Canvas>();
        return up->effectiveScale();
    }
    float s = scaleFactor;
    if (auto* scaler = gameObject().getComponent<CanvasScaler>())
        s = scaler->computeScaleFactor(screenSize());
    return s > 0 ? s : 1.0f;
}

Vec2 Canvas::size() const {
    if (isRootCanvas() && isScreenSpace()) return screenSize() / effectiveScale();
    if (auto* rt = gameObject().getComponent<RectTransform>()) return rt->size();
    return {0, 0};
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return gameObject().parent()->getComponentInParent<Canvas>()->effectiveSortingOrder();
}

void Canvas::placeOnScreen() {
    if (!isRootCanvas() || !isScreenSpace()) return;
    RectTransform& rt = rectTransformOf(gameObject());
    const Vec2 screen = screenSize();
    const float s = effectiveScale();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = screen / s;
    Transform& t = transform();
    t.setPosition({screen.x / 2, screen.y / 2, 0});
    t.setRotation(Quat(1, 0, 0, 0));
    t.setLocalScale({s, s, 1});
}

void Canvas::refresh() {
    placeOnScreen();
    std::function<void(GameObject&)> fitUp = [&](GameObject& o) {
        for (auto& ch : o.children())
            if (ch->activeSelf()) fitUp(*ch);
        for (auto* f : o.getComponents<ContentSizeFitter>())
            if (f->enabled()) f->fit();
    };
    std::function<void(GameObject&)> layoutDown = [&](GameObject& o) {
        for (auto* g : o.getComponents<LayoutGroup>())
            if (g->enabled()) g->layout();
        if (auto* rt = o.getComponent<RectTransform>()) rt->sync();
        for (auto& ch : o.children())
            if (ch->activeSelf()) layoutDown(*ch);
    };
    fitUp(gameObject());
    layoutDown(gameObject());
}

void Canvas::awake() {
    rectTransformOf(gameObject());
    placeOnScreen();
}

void Canvas::lateUpdate() {
    if (isRootCanvas()) refresh();
}

}  // namespace canopy
