/*
 * Lays out the UI tree under a root canvas in the late update and skips the work once a pass has
 * settled. A pass places the canvas on the screen, fits content sizes from the leaves up, then
 * runs groups and syncs rectangles from the top down. The walk keeps pointers to what it visits,
 * and while the engine's structure version stays the same, later passes replay them instead of
 * walking again. Each pass also records its inputs byte for byte, which is how the next late
 * update tells whether it has anything to do.
 */
#include "platform/ui/canvas.h"

#include <cstring>
#include <functional>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace canopy {
namespace {

// Where the layout's inputs go as bytes: appended to a record of them, or matched against one.
struct InputWriter {
    std::vector<unsigned char>& out;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    }
};
// Stops comparing at the first difference; same() also asks that the record was used up.
struct InputMatcher {
    const std::vector<unsigned char>& laid;
    std::size_t at = 0;
    bool differs = false;
    void bytes(const void* p, std::size_t n) {
        if (differs) return;
        // The remainder is checked before memcmp so that a record that is too short counts as a
        // difference instead of being read past its end. at never exceeds laid.size(), so the
        // subtraction cannot wrap.
        if (laid.size() - at < n || std::memcmp(laid.data() + at, p, n) != 0) {
            differs = true;
            return;
        }
        at += n;
    }
    bool same() const { return !differs && at == laid.size(); }
};

// Takes the object's raw bytes, so it suits plain values only. Callers pass structs with mixed
// fields one field at a time, which keeps padding bytes out of the record.
template <class Sink, class T>
void put(Sink& out, const T& value) {
    out.bytes(&value, sizeof(T));
}

template <class Sink>
void putGroup(Sink& out, const LayoutGroup& g) {
    put(out, g.padding.left);
    put(out, g.padding.right);
    put(out, g.padding.top);
    put(out, g.padding.bottom);
    put(out, g.childAlignment);
    // A setting missing from this list can change without waking a settled canvas, so a new field
    // that layout() reads belongs here. Other kinds of group record only the shared settings
    // above.
    if (auto* row = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&g)) {
        put(out, row->spacing);
        put(out, row->childControlWidth);
        put(out, row->childControlHeight);
        put(out, row->childForceExpandWidth);
        put(out, row->childForceExpandHeight);
    } else if (auto* grid = dynamic_cast<const GridLayoutGroup*>(&g)) {
        put(out, grid->cellSize);
        put(out, grid->spacing);
        put(out, grid->startCorner);
        put(out, grid->startAxis);
        put(out, grid->constraint);
        put(out, grid->constraintCount);
    }
}

}  // namespace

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
    // A zero, negative or NaN scale becomes 1, because size() and placeOnScreen() divide by it.
    return s > 0 ? s : 1.0f;
}

Vec2 Canvas::size() const {
    if (isRootCanvas() && isScreenSpace()) return screenSize() / effectiveScale();
    if (auto* rt = gameObject().getComponent<RectTransform>()) return rt->size();
    return {0, 0};
}

// Climbs to the nearest canvas that overrides or is the root: order 5 without an override, under a
// root with order 2, yields 2.
int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return gameObject().parent()->getComponentInParent<Canvas>()->effectiveSortingOrder();
}

void Canvas::placeOnScreen() {
    if (!isRootCanvas() || !isScreenSpace()) return;
    RectTransform& rt = rectTransformOf(gameObject());
    const Vec2 screen = screenSize();
    const float s = effectiveScale();
    // With both anchors at one point sizeDelta is the whole size: a 1600 by 1200 screen at scale 2
    // gives 800 by 600 units, and the local scale of 2 turns them back into pixels.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = screen / s;
    Transform& t = transform();
    t.setPosition({screen.x / 2, screen.y / 2, 0});
    t.setRotation(Quat(1, 0, 0, 0));
    t.setLocalScale({s, s, 1});
}

void Canvas::rectInputs(std::vector<RectInputs>& out) const {
    out.resize(laidRects_.size());
    for (std::size_t i = 0; i < laidRects_.size(); ++i) {
        const RectTransform& rt = *laidRects_[i];
        out[i] = {rt.anchorMin,        rt.anchorMax, rt.pivot,
                  rt.anchoredPosition, rt.sizeDelta, rt.transform().localPosition()};
    }
}

void Canvas::otherInputs(std::vector<unsigned char>& record) const {
    record.clear();
    InputWriter out{record};
    otherInputsTo(out);
}

// The order of the puts is the record's format. Writer and matcher share this one function so that
// the two cannot drift apart.
template <class Sink>
void Canvas::otherInputsTo(Sink& out) const {
    put(out, device().screenWidth);
    put(out, device().screenHeight);
    put(out, renderMode);
    put(out, scaleFactor);
    if (const CanvasScaler* scaler = laidScaler_) {
        put(out, scaler->uiScaleMode);
        put(out, scaler->referenceResolution);
        put(out, scaler->screenMatchMode);
        put(out, scaler->matchWidthOrHeight);
        put(out, scaler->scaleFactor);
    }
    const Transform& t = transform();
    put(out, t.localPosition());
    put(out, t.localRotation());
    put(out, t.localScale());
    for (const LayoutGroup* g : laidGroups_) putGroup(out, *g);
    for (const ContentSizeFitter* f : laidFitters_) {
        put(out, f->horizontalFit);
        put(out, f->verticalFit);
    }
}

bool Canvas::inputsUnchanged() const {
    // Bit for bit, the cheap part first. The rectangles' local positions are read only when
    // one of the positions layouts compare has moved since the last layout.
    const bool placesKept = Transform::layoutMoves() == laidLayoutMoves_;
    for (std::size_t i = 0; i < laidRects_.size(); ++i) {
        const RectTransform& rt = *laidRects_[i];
        const RectInputs now{
            rt.anchorMin,
            rt.anchorMax,
            rt.pivot,
            rt.anchoredPosition,
            rt.sizeDelta,
            placesKept ? laidRectInputs_[i].localPosition : rt.transform().localPosition()};
        // Comparing bits counts a switch between 0 and -0 as a change, and a NaN whose bits stay
        // the same as none, so such a NaN does not force a layout every frame.
        if (std::memcmp(&now, &laidRectInputs_[i], sizeof now) != 0) return false;
    }
    InputMatcher match{laidOtherInputs_};
    otherInputsTo(match);
    return match.same();
}

void Canvas::refresh() {
    // What the layout reads before it runs, over the tree the last layout found, when the tree
    // is still that one.
    Engine& e = engine();
    const bool sameTree = !laidRects_.empty() && laidStructure_ == e.structureVersion();
    if (sameTree) {
        rectInputs(rectInputs_);
        otherInputs(otherInputs_);
    }

    // Read before the layout runs, so that a layout which itself alters the tree shows up as a
    // version change and does not count as settled.
    const std::uint64_t structure = e.structureVersion();
    if (sameTree)
        replayLayout();
    else
        layoutTree();

    // Settled when this layout changed nothing it reads: another would do nothing either.
    laidStructure_ = e.structureVersion();
    rectInputs(laidRectInputs_);
    otherInputs(laidOtherInputs_);
    laidLayoutMoves_ = Transform::layoutMoves();
    // A fresh walk took no record beforehand, so at least one replay has to follow before the
    // canvas can settle. Testing sameTree first also keeps records left in rectInputs_ and
    // otherInputs_ by an earlier tree out of the comparison.
    settled_ = sameTree && structure == laidStructure_ &&
               rectInputs_.size() == laidRectInputs_.size() &&
               std::memcmp(rectInputs_.data(), laidRectInputs_.data(),
                           rectInputs_.size() * sizeof(RectInputs)) == 0 &&
               otherInputs_ == laidOtherInputs_;
}

void Canvas::layoutTree() {
    laidSteps_.clear();
    laidRects_.clear();
    laidGroups_.clear();
    laidFitters_.clear();
    laidScaler_ = gameObject().getComponent<CanvasScaler>();
    placeOnScreen();
    // Children are fitted before their parent, because the parent's own fit can depend on the
    // sizes they end up with.
    std::function<void(GameObject&)> fitUp = [&](GameObject& o) {
        for (auto& ch : o.children())
            if (ch->activeSelf()) fitUp(*ch);
        for (auto* f : o.getComponents<ContentSizeFitter>()) {
            laidFitters_.push_back(f);
            if (f->enabled()) f->fit();
        }
    };
    // Parents come first here: a group sets its children's rectangles, and the walk then enters
    // each child, whose own group works within the size just given.
    std::function<void(GameObject&)> layoutDown = [&](GameObject& o) {
        for (auto* g : o.getComponents<LayoutGroup>()) {
            laidGroups_.push_back(g);
            laidSteps_.push_back({g, nullptr});
            if (g->enabled()) g->layout();
        }
        if (auto* rt = o.getComponent<RectTransform>()) {
            rt->sync();
            // Moves of a watched position show in Transform::layoutMoves(), which lets
            // inputsUnchanged() skip reading the positions while that count stands still.
            rt->transform().watchLocalPosition();
            laidRects_.push_back(rt);
            laidSteps_.push_back({nullptr, rt});
        }
        for (auto& ch : o.children())
            if (ch->activeSelf()) layoutDown(*ch);
    };
    fitUp(gameObject());
    layoutDown(gameObject());
}

void Canvas::replayLayout() {
    // The tree is the one the last layout walked (nothing was added, removed, shown or hidden
    // since), so its steps are the same.
    placeOnScreen();
    for (ContentSizeFitter* f : laidFitters_)
        if (f->enabled()) f->fit();
    for (const Step& step : laidSteps_) {
        if (step.group) {
            if (step.group->enabled()) step.group->layout();
        } else {
            step.rect->sync();
        }
    }
}

// The answer is kept until the structure version changes, which spares lateUpdate() the climb
// through the parents each frame.
bool Canvas::rootCanvasNow() {
    const std::uint64_t structure = engine().structureVersion();
    if (!rootKnown_ || rootStructure_ != structure) {
        root_ = isRootCanvas();
        rootStructure_ = structure;
        rootKnown_ = true;
    }
    return root_;
}

void Canvas::awake() {
    rectTransformOf(gameObject());
    placeOnScreen();
}

void Canvas::lateUpdate() {
    if (!rootCanvasNow()) return;
    // The version test must come before inputsUnchanged(), which follows the kept pointers and may
    // do so only while the tree is the one they were taken from.
    if (settled_ && laidStructure_ == engine().structureVersion() && inputsUnchanged()) return;
    refresh();
}

}  // namespace canopy
