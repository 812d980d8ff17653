/*
 * Checks the game's content in two ways. The ContentTest cases build the splash, menu and gameplay
 * scenes in a real engine, then look at the references, listeners, warnings and stored values that
 * result. The ContentFiles cases need no engine: they read the JSON, mostly through
 * forEachContentObject, which hands each object with components and its path to a callback.
 * Offenders are collected in a list and compared with an empty one, so a failure names them all at
 * once, and several cases also demand a minimum count, so that a search that matches nothing
 * cannot pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "game/game_composition.h"
#include "platform/json.h"
#include "platform/platform_components.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "ui/ButtonAction.h"
#include "ui/MainMenu.h"
#include "ui/SoundManager.h"
#include "ui/SplashLoading.h"
#include "ui/UIManager.h"
#include "ui_fixture.h"

using namespace canopy;

namespace {

// Gives each test an engine with the game's hooks and a registry of its own, filled with the
// platform's and the game's components before the test builds a scene from it.
class ContentTest : public test::UiTest {
  protected:
    ContentTest() {
        registerPlatformComponents(registry);
        registerGameComponents(registry);
        installGameHooks(engine);
    }
    // Warnings about the HUD's own objects: unresolved references, bindings, unknown fields.
    std::vector<std::string> hudWarnings() const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            // A line counts when it holds both a name from this list and a phrase from the next.
            // These are plain substring searches, so Canvas also matches MenuCanvas, and a problem
            // that mentions none of the names is left out.
            const bool ours =
                l.find("Canvas") != std::string::npos || l.find("Managers") != std::string::npos ||
                l.find("Player") != std::string::npos || l.find("Menu") != std::string::npos ||
                l.find("Splash") != std::string::npos;
            const bool problem = l.find("not found") != std::string::npos ||
                                 l.find("not resolved") != std::string::npos ||
                                 l.find("no operation") != std::string::npos ||
                                 l.find("unknown") != std::string::npos;
            if (ours && problem) out.push_back(l);
        }
        return out;
    }
    ComponentRegistry registry;
};

TEST_F(ContentTest, SplashAndMenuScenesAreWiredUp) {
    SceneFiles files(engine, registry, std::filesystem::path(CANOPY_SOURCE_DIR) / "content");
    ASSERT_TRUE(files.buildSceneFile("splash"));
    auto* splash = engine.findObjectOfType<SplashLoading>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->LoadingImg);
    EXPECT_EQ(splash->nextSceneName, "menu");

    ASSERT_TRUE(files.buildSceneFile("menu"));
    auto* menu = engine.findObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->loadingBar);
    GameObject* play = engine.find("MenuCanvas/PlayBtn");
    ASSERT_NE(play, nullptr);
    // Exactly one listener: with none the button would be dead, with two a press would run twice.
    EXPECT_EQ(play->getComponent<Button>()->onClick.listenerCount(), 1u);
    auto* sound = engine.findObjectOfType<SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->settingBtns.OnSound);
    EXPECT_TRUE(sound->BgMusic);
    // Checked last, so that it covers the warnings of both scenes.
    EXPECT_EQ(hudWarnings(), std::vector<std::string>{});
}

TEST_F(ContentTest, MenuSettingsButtonsWorkByTouch) {
    SceneFiles files(engine, registry, std::filesystem::path(CANOPY_SOURCE_DIR) / "content");
    ASSERT_TRUE(files.buildSceneFile("menu"));
    engine.tick(test::kFrame);
    GameObject* on = engine.find("MenuCanvas/Sound/On");
    GameObject* off = engine.find("MenuCanvas/Sound/Off");
    ASSERT_TRUE(on && off);
    UiInput input(engine);
    ASSERT_TRUE(input.tap(*on));
    // The default differs from the expected value here and in the check after the second tap (0
    // against 1, then 1 against 0), so a key that was not written fails the test.
    EXPECT_EQ(kvStore().getInt(keys::sounds, 0), 1);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // The tap hides this button, and its colour must still return to released, or it would look
    // pressed when shown again.
    EXPECT_EQ(on->getComponent<Image>()->color, ButtonAction::kReleased);
    const auto& played = audio().played();
    EXPECT_NE(std::find(played.begin(), played.end(), "sfx/click"), played.end());
    engine.tick(test::kFrame);
    ASSERT_TRUE(input.tap(*off));
    EXPECT_EQ(kvStore().getInt(keys::sounds, 1), 0);
    EXPECT_TRUE(on->activeSelf());
}

TEST_F(ContentTest, GameplaySceneWiresTheHud) {
    SceneFiles files(engine, registry, std::filesystem::path(CANOPY_SOURCE_DIR) / "content");
    // Set for the build alone: files is a local of this test, so the shared pointer must not
    // outlive it.
    setSceneFiles(&files);
    ASSERT_TRUE(files.buildSceneFile("gameplay"));
    setSceneFiles(nullptr);
    auto* ui = engine.findObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    for (Text* t : {ui->CashText.get(), ui->GoldText.get(), ui->EnergyText.get(), ui->RPtext.get(),
                    ui->LevelNo.get()})
        EXPECT_NE(t, nullptr);
    EXPECT_TRUE(ui->GamePlayCanvaseItems.PickUpButton);
    EXPECT_TRUE(ui->cashAnimParent);
    EXPECT_TRUE(ui->RPAddAnimParent);
    EXPECT_TRUE(ui->OutOfEnergy);
    GameObject* camera = engine.find("Player/Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_EQ(hudWarnings(), std::vector<std::string>{});

    // The market's accessory cards show each accessory's own picture, the one its orders use.
    auto* gm = engine.findObjectOfType<GameController>();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->AccessoryItems.size(), 4u);
    for (size_t i = 0; i < gm->AccessoryItems.size(); ++i) {
        GameObject* picture =
            engine.find("Canvas/StorePanel/Window/Strip/Content/Accessories/Accessory" +
                        std::to_string(i) + "/Picture");
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_EQ(picture->getComponent<Image>()->sprite, gm->AccessoryItems[i].itemImage) << i;
    }

    // A first start: the counters settle on the starting balances.
    run(3.0f);
    EXPECT_EQ(ui->CashText->text, "120");
    EXPECT_EQ(ui->GoldText->text, "0");
    EXPECT_EQ(ui->EnergyText->text, "30");
    EXPECT_EQ(ui->RPtext->text, "0");
}

// Every object of every scene and template of the content, with its path from the file.
template <class Fn>
void forEachContentObject(Fn&& fn) {
    namespace fs = std::filesystem;
    // A lambda cannot call itself by name here, so it receives itself as the first argument. Names
    // add up along the way: Play inside Canvas in scenes/menu.json is reported as
    // scenes/menu.json/Canvas/Play.
    auto visit = [&](auto& self, const Json& j, const std::string& where) -> void {
        if (j.is_object()) {
            const std::string name = j.value("name", "");
            const std::string path = name.empty() ? where : where + "/" + name;
            // Callbacks may rely on a components array, because other objects are not handed out.
            // The walk still goes on into their values, so objects nested under any key are
            // reached.
            if (j.contains("components") && j["components"].is_array()) fn(j, path);
            for (const auto& [key, value] : j.items()) self(self, value, path);
        } else if (j.is_array()) {
            for (const auto& value : j) self(self, value, where);
        }
    };
    const fs::path content = fs::path(CANOPY_SOURCE_DIR) / "content";
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions turned off, a malformed file gives a discarded value, which the
            // ASSERT reports with its path. That ends this walk, not the calling test.
            const Json doc = Json::parse(in, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << entry.path();
            visit(visit, doc, fs::relative(entry.path(), content).string());
        }
}

const Json* componentOf(const Json& object, const std::string& type) {
    // The first match wins. The pointer refers into the object passed in, so it is valid only as
    // long as that object.
    for (const Json& c : object["components"])
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

// A bar is an image that names a fill; unless it is of the filled kind the renderer draws it
// whole whatever its value.
TEST(ContentFiles, EveryImageWithAFillIsOfTheFilledKind) {
    std::vector<std::string> whole;
    int bars = 0;
    forEachContentObject([&](const Json& object, const std::string& path) {
        for (const Json& c : object["components"]) {
            if (!c.is_object() || c.value("type", "") != "Image" ||
                !(c.contains("fillAmount") || c.contains("fillMethod")))
                continue;
            ++bars;
            // The file stores the kind as a number; a missing one is read as 0.
            if (c.value("imageType", 0) != static_cast<int>(Image::Type::Filled))
                whole.push_back(path + " (" + c.value("sprite", "") + ")");
        }
    });
    // A lower bound, so content can grow freely, while a renamed key that made the search find
    // nothing would fail.
    EXPECT_GE(bars, 10);
    EXPECT_EQ(whole, std::vector<std::string>{});
}

// A panel's window is opaque, so nothing of the view or the HUD ghosts through it (the view
// behind is dimmed by the panel's own cover).
TEST(ContentFiles, PanelWindowsAreOpaque) {
    std::vector<std::string> seeThrough;
    int windows = 0;
    forEachContentObject([&](const Json& object, const std::string& path) {
        const Json* image = componentOf(object, "Image");
        if (object.value("name", "") != "Window" || !image) return;
        ++windows;
        // An image without a colour counts as opaque white. The fourth number is the alpha, so 0.9
        // there is reported.
        const Json color = image->value("color", Json::array({1, 1, 1, 1}));
        if (color.size() == 4 && color[3].get<float>() < 1) seeThrough.push_back(path);
    });
    EXPECT_GE(windows, 15);
    EXPECT_EQ(seeThrough, std::vector<std::string>{});
}

// A drawn button says what it does: some text under it is set in the content (a label the
// code fills in alone, such as an amount, leaves a blank button until then).
TEST(ContentFiles, EveryDrawnButtonHasALabel) {
    std::vector<std::string> blank;
    // Looks at the object's own text first and then down through its children, stopping at the
    // first text that is not empty.
    auto hasText = [](auto& self, const Json& object) -> bool {
        if (const Json* t = componentOf(object, "Text"); t && !t->value("text", "").empty())
            return true;
        if (object.contains("children"))
            for (const Json& child : object["children"])
                if (self(self, child)) return true;
        return false;
    };
    forEachContentObject([&](const Json& object, const std::string& path) {
        const Json* image = componentOf(object, "Image");
        // Drawn means the ui/button sprite; buttons with another picture or none are not asked for
        // a label.
        if (componentOf(object, "Button") && image && image->value("sprite", "") == "ui/button" &&
            !hasText(hasText, object))
            blank.push_back(path);
    });
    EXPECT_EQ(blank, std::vector<std::string>{});
}

// Every upgrade card shows what it buys: a picture that is drawn from a file of the content.
TEST(ContentFiles, EveryUpgradeCardHasItsPicture) {
    namespace fs = std::filesystem;
    const fs::path sprites = fs::path(CANOPY_SOURCE_DIR) / "content" / "sprites";
    std::vector<std::string> bare;
    int cards = 0;
    forEachContentObject([&](const Json& object, const std::string& path) {
        if (!componentOf(object, "GrowRoomUpgrades") && !componentOf(object, "ShopUpgrade")) return;
        ++cards;
        bool shown = false;
        // The picture must be a direct child named Picture, and its sprite name plus .png must
        // exist under content/sprites.
        for (const Json& child : object.value("children", Json::array()))
            if (const Json* image = componentOf(child, "Image");
                image && child.value("name", "") == "Picture")
                shown = fs::exists(sprites / (image->value("sprite", "") + ".png"));
        if (!shown) bare.push_back(path);
    });
    EXPECT_GE(cards, 14);
    EXPECT_EQ(bare, std::vector<std::string>{});
}

// Fly-in counters belong to the HUD: a panel opened over it covers them as it covers the
// balances they fly to (the canvas draws its children in order).
TEST(ContentFiles, FlyInsAreDrawnUnderEveryPanel) {
    std::ifstream in(std::filesystem::path(CANOPY_SOURCE_DIR) / "content/templates/Scene/HUD.json");
    const Json hud = Json::parse(in, nullptr, false);
    ASSERT_TRUE(hud.contains("children"));
    int flyIns = -1, i = 0;
    std::vector<std::string> under;
    for (const Json& child : hud["children"]) {
        const std::string name = child.value("name", "");
        if (name == "FlyIns") flyIns = i;
        bool panel = false;
        for (const Json& part : child.value("children", Json::array()))
            panel = panel || part.value("name", "") == "Window";
        // FlyIns is still -1 until its child is met, so a panel seen before it would be drawn
        // beneath the counters. In the order A, FlyIns, B, panel A is reported and B is not. A
        // panel is known by a direct child named Window.
        if (panel && flyIns < 0) under.push_back(name);
        ++i;
    }
    EXPECT_GE(flyIns, 0);
    EXPECT_EQ(under, std::vector<std::string>{});
}

}  // namespace
