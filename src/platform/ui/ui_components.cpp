/*
 * Enters the UI component types in a registry, each under a string name.
 */
#include "platform/platform_components.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"

namespace canopy {
// A component type missing from this list is not registered here, even if it has a describe
// function. The names are independent of the C++ class names, so a renamed class should keep its
// string for data that refers to it.
void registerUiComponents(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasScaler>("CanvasScaler");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Text>("Text");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<Slider>("Slider");
    registry.add<ScrollRect>("ScrollRect");
    // Only the concrete groups are listed; their base LayoutGroup is abstract and cannot be
    // created, and the same holds for Selectable.
    registry.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.add<GridLayoutGroup>("GridLayoutGroup");
    registry.add<ContentSizeFitter>("ContentSizeFitter");
    registry.add<PointerEvents>("PointerEvents");
}
}  // namespace canopy
