#pragma once
// The root of a UI tree. A screen-space canvas covers the screen (device().screenWidth/Height):
// it places its own object at the screen centre, scales it by the canvas scale (its
// CanvasScaler's, or scaleFactor without one) and sizes its rectangle to the screen in canvas
// units. A world-space canvas (a bubble over a customer) keeps its transform and is not reached
// by screen pointers. Canvases draw and take pointers by sorting order, higher on top; a nested
// canvas takes its own order only with overrideSorting.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace canopy {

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
    // groups and brings every rectangle and transform together, top-down. Runs each late update;
    // call it after changing UI by code when rectangles are needed in the same frame.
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
    void lateUpdate() override;
};

}  // namespace canopy
