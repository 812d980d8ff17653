/*
 * Writes a small scene to a temporary folder, loads it through the component registry and checks
 * that the resulting objects hold the values, layout and references the JSON gave them. The
 * registry turns type names into components, SceneFiles builds the scene when the engine asks for
 * it, and a tick follows before anything is read. Taps then go through UiInput to a button, whose
 * binding from the file calls an operation on another object. The registry must know the types
 * before the scene is loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/platform_components.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"

using namespace canopy;
namespace fs = std::filesystem;

namespace {

struct Till : Component {
    int total = 0;
    void Add(int n) { total += n; }
    // The name given here is what a binding in the scene file refers to as its "op"; the "arg"
    // beside it arrives as n.
    static void describe(Fields<Till>& f) { f.op("Add", &Till::Add); }
};

}  // namespace

TEST(UiSceneTest, ACanvasFromASceneFileLaysOutAndItsButtonCallsTheBoundOperation) {
    // The process id keeps test processes running at the same time from sharing, and deleting, one
    // folder.
    const fs::path root =
        fs::temp_directory_path() / ("canopy_ui_scene_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // Scenes are loaded by their position in this list, so index 0 below means "hud".
    std::ofstream(root / "scenes/build.json") << R"(["hud"])";
    // Some values are out of range on purpose: a fillAmount of 1.5 and a slider value of 40 with a
    // maximum of 10 must both come out clamped. A target starting with "@" names another object by
    // its path.
    std::ofstream(root / "scenes/hud.json") << R"({"objects": [
      {"name": "Till", "components": [{"type": "Till"}]},
      {"name": "Canvas", "components": [
         {"type": "Canvas", "sortingOrder": 1},
         {"type": "CanvasScaler", "referenceResolution": [800, 600], "matchWidthOrHeight": 1}],
       "children": [
         {"name": "Cash", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [10, -10], "sizeDelta": [200, 40]},
            {"type": "Text", "text": "$ 120", "color": "#ffcc00", "fontSize": 28,
             "alignment": 4, "bestFit": true, "raycastTarget": false}]},
         {"name": "Bar", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 10]},
            {"type": "Image", "sprite": "bar", "imageType": 3, "fillMethod": 0, "fillAmount": 1.5}]},
         {"name": "Level", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, -200]},
            {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 40, "wholeNumbers": true}]},
         {"name": "Cards", "components": [
            {"type": "RectTransform", "sizeDelta": [220, 100]},
            {"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [20, 0],
             "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0}},
            {"type": "ScrollRect", "content": "@Canvas/Cards", "horizontal": false}],
          "children": [
            {"name": "Sell", "components": [
               {"type": "RectTransform"}, {"type": "Image", "sprite": "sell"},
               {"type": "Button", "onClick": [{"target": "@Till", "op": "Add", "arg": 5}]}]},
            {"name": "Locked", "components": [
               {"type": "RectTransform"}, {"type": "Image"},
               {"type": "Button", "interactable": false,
                "onClick": [{"target": "@Till", "op": "Add", "arg": 100}]}]}]}]}
    ]})";

    // Twice the reference resolution in both directions, so one canvas unit is two pixels in the
    // checks below.
    device().screenWidth = 1600;
    device().screenHeight = 1200;
    ComponentRegistry registry;
    registerUiComponents(registry);
    // Till is this test's own type, so registering the UI components does not cover it.
    registry.add<Till>("Till");
    Engine e;
    SceneFiles files(e, registry, root);
    e.setSceneBuilder([&](Engine&, int i) { files.buildScene(i); });
    e.loadSceneNow(0);
    e.tick(0.02f);

    auto* cash = e.find("Canvas/Cash")->getComponent<Text>();
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->text, "$ 120");
    EXPECT_EQ(cash->fontSize, 28);
    EXPECT_EQ(cash->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(cash->bestFit);
    // The green byte cc is 204, and 204 / 255 is 0.8.
    EXPECT_FLOAT_EQ(cash->color.g, 0.8f);
    // Pinned 10 units in from the top-left corner at scale 2.
    Rect r = e.find("Canvas/Cash")->getComponent<RectTransform>()->screenRect();
    // Screen y grows upwards, so the top edge is y + height: 1200 - 10 * 2 = 1180.
    EXPECT_NEAR(r.x, 20, 1e-3);
    EXPECT_NEAR(r.y + r.height, 1180, 1e-3);

    auto* bar = e.find("Canvas/Bar")->getComponent<Image>();
    EXPECT_EQ(bar->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(e.find("Canvas/Level")->getComponent<Slider>()->value(), 10);
    EXPECT_FLOAT_EQ(e.find("Canvas")->getComponent<CanvasScaler>()->matchWidthOrHeight, 1);

    GameObject* cards = e.find("Canvas/Cards");
    EXPECT_EQ(cards->getComponent<ScrollRect>()->content.get(),
              cards->getComponent<RectTransform>());

    UiInput input(e);
    GameObject* sell = e.find("Canvas/Cards/Sell");
    GameObject* locked = e.find("Canvas/Cards/Locked");
    // Neighbouring cells start one cell plus one gap apart: (100 + 20) units * 2 pixels = 240.
    EXPECT_NEAR(locked->getComponent<RectTransform>()->screenRect().x -
                    sell->getComponent<RectTransform>()->screenRect().x,
                240, 1e-3);
    EXPECT_TRUE(input.tap(*sell));
    // The tap reports that the pointer reached the button, not that it clicked. Had the locked
    // button fired, its 100 would show in the total.
    EXPECT_TRUE(input.tap(*locked));
    EXPECT_EQ(e.find("Till")->getComponent<Till>()->total, 5);

    fs::remove_all(root);
}
