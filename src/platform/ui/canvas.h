#pragma once
// The root of a UI tree. A screen-space canvas covers the screen (device().screenWidth/Height):
// it places its own object at the screen centre, scales it by the canvas scale (its
// CanvasScaler's, or scaleFactor without one) and sizes its rectangle to the screen in canvas
// units. A world-space canvas (a bubble over a customer) keeps its transform and is not reached
// by screen pointers. Canvases draw and take pointers by sorting order, higher on top; a nested
// canvas takes its own order only with overrideSorting.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace canopy {

class CanvasScaler;
class ContentSizeFitter;
class LayoutGroup;
class RectTransform;

class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;  // without a CanvasScaler

    bool isRootCanvas() const;
    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    Vec2 screenSize() const;
    // Canvas units to screen pixels.
    float effectiveScale() const;
    // The canvas rectangle in canvas units (the screen over the scale).
    Vec2 size() const;
    // The order this canvas draws at: its own when root or overriding, else its parent canvas's.
    int effectiveSortingOrder() const;

    // Places a root screen-space canvas on the screen, then fits content sizes, runs the layout
    // groups and brings every rectangle and transform together, top-down. Runs in the late
    // update when anything it reads changed (see lateUpdate); call it after changing UI by code
    // when rectangles are needed in the same frame.
    void refresh();
    // Only the first step of refresh: a root screen-space canvas takes the screen.
    void placeOnScreen();

    static void describe(Fields<Canvas>& f) {
        f.field("renderMode", &Canvas::renderMode)
            .field("sortingOrder", &Canvas::sortingOrder)
            .field("overrideSorting", &Canvas::overrideSorting)
            .field("scaleFactor", &Canvas::scaleFactor)
            .op("Refresh", &Canvas::refresh);
    }

  protected:
    void awake() override;
    // A root canvas lays out again unless its last layout changed nothing and nothing it reads
    // has changed since: the objects and components under it (activity, enabled state, new or
    // gone), the rectangles and local positions, the layout groups' and fitters' settings, the
    // screen size and scale.
    void lateUpdate() override;

  private:
    // What a layout reads of one rectangle.
    struct RectInputs {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 localPosition;
    };
    // Every value a layout of this canvas reads, over the tree the last layout found: the
    // rectangles' and the rest (the screen, the scale, the groups' and fitters' settings).
    void rectInputs(std::vector<RectInputs>& out) const;
    void otherInputs(std::vector<unsigned char>& record) const;
    // The same inputs, byte by byte, to `out` (a record of them or a comparison with one).
    template <class Sink>
    void otherInputsTo(Sink& out) const;
    // Whether the values are still those the last layout left.
    bool inputsUnchanged() const;
    bool rootCanvasNow();

    // The layout's steps over the tree, top-down: a group to run or a rectangle to bring
    // together with its transform. A layout over the same tree takes them again, in order.
    struct Step {
        LayoutGroup* group;
        RectTransform* rect;
    };
    void layoutTree();
    void replayLayout();

    std::vector<Step> laidSteps_;
    std::vector<RectTransform*> laidRects_;
    std::vector<LayoutGroup*> laidGroups_;
    std::vector<ContentSizeFitter*> laidFitters_;
    CanvasScaler* laidScaler_ = nullptr;
    std::vector<RectInputs> laidRectInputs_, rectInputs_;
    std::vector<unsigned char> laidOtherInputs_;
    mutable std::vector<unsigned char> otherInputs_;  // scratch
    std::uint64_t laidStructure_ = 0;
    std::uint64_t laidLayoutMoves_ = 0;  // Transform::layoutMoves() after the last layout
    bool settled_ = false;  // the last layout changed nothing it reads
    std::uint64_t rootStructure_ = 0;
    bool rootKnown_ = false, root_ = false;
};

}  // namespace canopy
