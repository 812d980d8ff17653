// The shipped HUD laid out at the window shapes a desktop player uses: every panel's close
// button on screen, no HUD element over another, texts readable, and world labels hidden while
// a panel covers the view.
#include <algorithm>
#include <cmath>

#include "core/StoredKeys.h"
#include "growroom/ItemCard.h"
#include "growroom/PotTypes.h"
#include "growroom/SeedTypes.h"
#include "growroom/ShelfEvent.h"
#include "market/PotCard.h"
#include "market_fixture.h"
#include "platform/kv_store.h"
#include "platform/render/render_model.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/FrontEndHooks.h"

namespace markettest {
namespace {

struct Shape {
    int w, h;
};
constexpr Shape kShapes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1080, 2400}, {800, 800}};

// The HUD's own elements, each a box that must stay clear of the others.
const char* const kHud[] = {"Canvas/Balances/Cash",
                            "Canvas/Balances/Energy",
                            "Canvas/Balances/Gold",
                            "Canvas/LevelBar",
                            "Canvas/RP",
                            "Canvas/HomeBtn",
                            "Canvas/PauseBtn",
                            "Canvas/MarketBtn",
                            "Canvas/ShopBtn",
                            "Canvas/InstructionBar",
                            "Canvas/StockPanel",
                            "Canvas/Joystick"};

// Panels and the button that closes each.
struct Panel {
    const char* path;
    const char* dismiss;
};
const Panel kPanels[] = {
    {"Canvas/StorePanel", "Window/Close"},    {"Canvas/ShopPanel", "Window/Close"},
    {"Canvas/SeadUI", "Window/Close"},        {"Canvas/PotUI", "Window/Close"},
    {"Canvas/PausePanel", "Window/Resume"},   {"Canvas/OutOfCash", "Window/Close"},
    {"Canvas/OutOfEnergy", "Window/Close"},   {"Canvas/OutofGold", "Window/Close"},
    {"Canvas/NotEnoughPots", "Window/Close"}, {"Canvas/NewShelfPanel", "Window/Close"}};

void collectCards(GameObject& object, std::vector<ItemCard*>& out) {
    if (auto* card = object.getComponent<ItemCard>()) out.push_back(card);
    for (const auto& child : object.children()) collectCards(*child, out);
}

bool inside(const Rect& r, const Shape& s) {
    constexpr float slack = 0.5f;
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= s.w + slack &&
           r.y + r.height <= s.h + slack;
}

float overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

class Layout : public MarketScene, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        MarketScene::SetUp();
        device().screenWidth = GetParam().w;
        device().screenHeight = GetParam().h;
        build(5000, 1);
        canvas = at("Canvas").getComponent<Canvas>();
        refresh();
    }
    void refresh() {
        canvas->refresh();
        run(kFrame);
    }
    Rect box(const std::string& path) {
        return at(path).getComponent<RectTransform>()->screenRect();
    }
    Canvas* canvas = nullptr;
};

TEST_P(Layout, HudElementsStayOnScreenAndApart) {
    const Shape s = GetParam();
    std::vector<std::pair<std::string, Rect>> boxes;
    for (const char* path : kHud) {
        if (!shown(path)) continue;
        const Rect r = box(path);
        EXPECT_TRUE(inside(r, s)) << path << " at " << r.x << "," << r.y << " " << r.width << "x"
                                  << r.height;
        boxes.emplace_back(path, r);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_EQ(overlap(boxes[i].second, boxes[j].second), 0)
                << boxes[i].first << " overlaps " << boxes[j].first;
}

TEST_P(Layout, EveryPanelsCloseButtonIsOnScreen) {
    const Shape s = GetParam();
    // World labels hide as the front ends see it: through the render model, which asks the game.
    ui::installFrontEndHooks(*engine);
    auto labelsHidden = [this] {
        render::RenderModel model;
        render::buildRenderModel(*engine, nullptr, model);
        return model.labelsHidden;
    };
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.path);
        at(p.path).setActive(true);
        refresh();
        const std::string close = std::string(p.path) + "/" + p.dismiss;
        ASSERT_TRUE(shown(close));
        EXPECT_TRUE(inside(box(close), s));
        EXPECT_TRUE(labelsHidden());
        at(p.path).setActive(false);
        refresh();
    }
    EXPECT_FALSE(labelsHidden());
}

TEST_P(Layout, TextsAreReadable) {
    const Shape s = GetParam();
    if (s.w != 1280) GTEST_SKIP() << "measured at 720p";
    // The chooser cards are made when a chooser opens; one of each is enough.
    for (const char* card : {"SeedUI", "PotUI"})
        ASSERT_NE(scene->instantiate(card, &at("Canvas/SeadUI/Window/Content")), nullptr) << card;
    // 13 px is the smallest a label can be and still read comfortably at 720p.
    for (Text* t : engine->findObjectsOfType<Text>(true)) {
        Canvas* c = t->gameObject().getComponent<RectTransform>()
                        ? t->gameObject().getComponent<RectTransform>()->rootCanvas()
                        : nullptr;
        if (!c || !c->isScreenSpace()) continue;
        EXPECT_GE(static_cast<float>(t->fontSize) * c->effectiveScale(), 13.0f)
            << t->gameObject().name() << " under " << t->gameObject().parent()->name();
    }
}

TEST_F(MarketScene, AChooserDimsTheWholeScreenAndIsTitledForItsCards) {
    build(100, 1);
    GameObject& chooser = at("Canvas/SeadUI");
    auto* panel = chooser.getComponent<SeedTypes>();
    ASSERT_NE(panel, nullptr);
    Canvas* canvas = at("Canvas").getComponent<Canvas>();
    struct Case {
        SeedTypes::ItemPanel id;
        const char* title;
    };
    for (const Case& c : {Case{SeedTypes::Nutrients, "Nutrients"}, Case{SeedTypes::Water, "Water"},
                          Case{SeedTypes::Seeds, "Seeds"}}) {
        chooser.setActive(true);
        const auto& cards = c.id == SeedTypes::Nutrients ? panel->Nutrient
                            : c.id == SeedTypes::Water   ? panel->WaterBottle
                                                         : panel->seedSprites;
        panel->SeedAndWater(cards, c.id, nullptr, 4, 0);
        canvas->refresh();
        EXPECT_EQ(text("Canvas/SeadUI/Window/Title"), c.title);
        const Rect dim = chooser.getComponent<RectTransform>()->screenRect();
        EXPECT_FLOAT_EQ(dim.width, static_cast<float>(device().screenWidth)) << c.title;
        EXPECT_FLOAT_EQ(dim.height, static_cast<float>(device().screenHeight)) << c.title;
        chooser.setActive(false);
    }
}

// The market's pot cards and the pot panel show one picture per pot type, and a card's title
// names the type its ID buys and places (once two cards sold each other's pot by their titles).
TEST_F(MarketScene, EachPotCardShowsAndNamesThePotTypeItSells) {
    build(100, 1);
    auto* pots = at("Canvas/PotUI").getComponent<PotTypes>();
    ASSERT_NE(pots, nullptr);
    for (int i = 0; i < 4; ++i) {
        const std::string card =
            "Canvas/StorePanel/Window/Strip/Content/Pots/Pot" + std::to_string(i);
        auto* script = at(card).getComponent<PotCard>();
        ASSERT_NE(script, nullptr) << card;
        const int id = script->PotID;
        ASSERT_LT(static_cast<size_t>(id), pots->PotSprites.size()) << card;
        EXPECT_EQ(at(card + "/Picture").getComponent<Image>()->sprite,
                  pots->PotSprites[static_cast<size_t>(id)])
            << card;
        std::string type = ShelfEvent::potTemplateName(id);
        if (type == "Steal") type = "Steel";  // the template's name; players read the metal
        EXPECT_EQ(text(card + "/Title"), type + " Pot") << card;
    }
}

// The pickers' cards show what is in stock, and a purchase made while a picker waits (an empty
// stock opens the market over it) shows on its card without reopening it.
TEST_F(MarketScene, PickerCardsShowTheStockAndFollowAPurchase) {
    build(100, 4);
    struct Case {
        const char* panel;
        std::string key;
    };
    for (const Case& c : {Case{"Canvas/PotUI", keyWithNumber(keys::TotalPotPrefix, 1)},
                          Case{"Canvas/SeadUI", keyWithNumber(keys::TotalSeadsPrefix, 1)}}) {
        GameObject& chooser = at(c.panel);
        kvStore().setInt(c.key, 0);
        chooser.setActive(true);
        if (auto* seeds = chooser.getComponent<SeedTypes>()) {
            seeds->actionNumber = SeedTypes::Seeds;
            seeds->SeedAndWater(seeds->seedSprites, SeedTypes::Seeds, nullptr, 4, 0);
        }
        run(0.1f);
        std::vector<ItemCard*> cards;
        for (const auto& child : at(std::string(c.panel) + "/Window").children())
            collectCards(*child, cards);
        ASSERT_GE(cards.size(), 2u) << c.panel;
        Text* label = cards[1]->countLabel();
        ASSERT_NE(label, nullptr) << c.panel;
        EXPECT_TRUE(label->gameObject().activeInHierarchy()) << c.panel;
        EXPECT_EQ(label->text, "0") << c.panel;
        kvStore().setInt(c.key, 2);
        run(0.1f);
        EXPECT_EQ(label->text, "2") << c.panel;
        chooser.setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Layout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
}  // namespace markettest
