/*
 * Checks that scene and template files on disk turn into live objects, with fields, references and
 * event bindings set. Each test writes its JSON into a folder of its own, then lets SceneFiles
 * build from it using the component types in the registry. Shopkeeper is the test component: its
 * describe names the fields that files may fill and the methods that bindings may call, and a few
 * undescribed members record what happened. Scenes are picked by their index in build.json,
 * templates by their path.
 */
#include "platform/scene_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine.h"

using namespace canopy;
namespace fs = std::filesystem;

namespace {

// A plain record and not a component: it lives in Shopkeeper's list and shows that a reference
// inside a list element is resolved too.
struct Item {
    std::string label;
    int price = 0;
    Ref<GameObject> model;
    static void describe(Fields<Item>& f) {
        f.field("label", &Item::label).field("price", &Item::price).field("model", &Item::model);
    }
};

enum class Kind { A, B, C };

// Fields cover numbers, text, vectors, colours, enums, lists, references and an event. The members
// pings, lastArg and awakeSawDoor are left out of describe, so files do not set them and the tests
// can trust them as records of calls.
struct Shopkeeper : Component {
    int count = 0;
    float rate = 0;
    bool open = false;
    std::string title;
    Vec3 spot{};
    Color tint;
    Kind kind = Kind::A;
    std::vector<int> prices;
    std::vector<Item> items;
    Ref<GameObject> door;
    Ref<Shopkeeper> partner;
    GameEvent onSale;
    int pings = 0;
    int lastArg = 0;
    bool awakeSawDoor = false;
    // Notes whether door was already set at this moment; looking at door later could not tell the
    // order.
    void awake() override { awakeSawDoor = static_cast<bool>(door); }
    void Ping() { ++pings; }
    void Set(int v) { lastArg = v; }
    static void describe(Fields<Shopkeeper>& f) {
        f.field("count", &Shopkeeper::count)
            .field("rate", &Shopkeeper::rate)
            .field("open", &Shopkeeper::open)
            .field("title", &Shopkeeper::title)
            .field("spot", &Shopkeeper::spot)
            .field("tint", &Shopkeeper::tint)
            .field("kind", &Shopkeeper::kind)
            .field("prices", &Shopkeeper::prices)
            .field("items", &Shopkeeper::items)
            .field("door", &Shopkeeper::door)
            .field("partner", &Shopkeeper::partner)
            .field("onSale", &Shopkeeper::onSale)
            .op("Ping", &Shopkeeper::Ping)
            .op("Set", &Shopkeeper::Set);
    }
};

class SceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // folder.
        root_ = fs::temp_directory_path() /
                ("canopy_scene_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates" / "_Customer");
        // This name is what the "type" entries in the files refer to.
        registry_.add<Shopkeeper>("Shopkeeper");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& rel, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it. It does not create folders, which is why SetUp
        // makes them.
        std::ofstream(root_ / rel) << text;
    }

    fs::path root_;
    ComponentRegistry registry_;
};

}  // namespace

TEST_F(SceneFileTest, BuildsObjectsFieldsReferencesAndBindings) {
    // The position in this list is the scene's index, so index 0 leads to scenes/shop.json.
    write("scenes/build.json", R"(["shop"])");
    // Keeper refers to Door and Other, which come after it in the file, so references can be
    // resolved only once the objects they name exist. A path such as @Door/Hinge leads to a child.
    write("scenes/shop.json", R"({"objects": [
      {"name": "Keeper", "tag": "Boss", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Shopkeeper", "count": 7, "rate": 0.25, "open": true, "title": "Hi",
                       "spot": [4, 5, 6], "tint": "#ff000080", "kind": 2, "prices": [1, 2, 3],
                       "items": [{"label": "papers", "price": 5, "model": "@Door/Hinge"}],
                       "door": "@Door", "partner": "@Other",
                       "onSale": [{"target": "@Other", "op": "Ping"},
                                  {"target": "@Other", "op": "Set", "arg": 42},
                                  {"target": "@Door", "op": "SetActive", "arg": false}]}]},
      {"name": "Door", "children": [{"name": "Hinge"}]},
      {"name": "Other", "components": [{"type": "Shopkeeper"}]}
    ]})");
    Engine e;
    SceneFiles files(e, registry_, root_);
    // The engine asks for a scene by index through this callback; loadSceneNow(0) thus ends in
    // files.buildScene(0).
    e.setSceneBuilder([&](Engine&, int i) { files.buildScene(i); });
    e.loadSceneNow(0);
    auto* k = e.find("Keeper")->getComponent<Shopkeeper>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->count, 7);
    EXPECT_FLOAT_EQ(k->rate, 0.25f);
    EXPECT_TRUE(k->open);
    EXPECT_EQ(k->title, "Hi");
    EXPECT_EQ(k->spot, Vec3(4, 5, 6));
    // The last two hex digits of the colour are its alpha: 0x80 is 128, or about 0.502 of 255.
    EXPECT_NEAR(k->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(k->kind, Kind::C);
    EXPECT_EQ(k->prices, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(k->items.size(), 1u);
    EXPECT_EQ(k->items[0].model.get(), e.find("Door/Hinge"));
    // The file names an object, but partner is a reference to a Shopkeeper, so it must lead to
    // that component on the object.
    EXPECT_EQ(k->partner.get(), e.find("Other")->getComponent<Shopkeeper>());
    EXPECT_TRUE(k->awakeSawDoor);  // references are set before anything wakes
    EXPECT_EQ(e.find("Keeper")->tag(), "Boss");
    EXPECT_NEAR(e.find("Keeper")->transform().eulerAngles().y, 90, 1e-3);

    // One call runs the three bindings: Ping without an argument, Set with 42, and SetActive,
    // which acts on the Door object itself and not on a Shopkeeper.
    k->onSale.invoke();
    EXPECT_EQ(k->partner->pings, 1);
    EXPECT_EQ(k->partner->lastArg, 42);
    EXPECT_FALSE(e.find("Door")->activeSelf());

    // A binding whose target is gone does nothing.
    e.destroy(e.find("Other")->transform().gameObject());
    // k belongs to Keeper and outlives Other, so the event can still be fired; its two bindings to
    // Other must now be passed over.
    e.tick(0.02f);
    k->onSale.invoke();
}

TEST_F(SceneFileTest, TemplatesByNameWithRelativeReferencesAndOverrides) {
    write("templates/_Customer/Man1.json", R"({"name": "Man1", "components": [
        {"type": "Shopkeeper", "count": 1, "door": "@./Hat"}], "children": [{"name": "Hat"}]})");
    write("scenes/build.json", R"(["s"])");
    // Overrides are keyed by component type and replace just the fields they list: count turns
    // from 1 to 2, while door still comes from the template. The object's own name, Two, wins over
    // the template's Man1.
    write("scenes/s.json", R"({"objects": [{"name": "Two", "template": "_Customer/Man1",
        "position": [1, 0, 0], "overrides": {"Shopkeeper": {"count": 2}}}]})");
    Engine e;
    SceneFiles files(e, registry_, root_);
    GameObject* parent = &e.createObject("Parent");
    GameObject* a = files.instantiate("_Customer/Man1", parent);
    ASSERT_NE(a, nullptr);
    auto* s = a->getComponent<Shopkeeper>();
    EXPECT_EQ(s->door->name(), "Hat");
    // The path @./Hat starts at the object that holds the component, so the door must be this
    // copy's own child.
    EXPECT_EQ(s->door->parent(), a);
    EXPECT_TRUE(s->awakeSawDoor);
    GameObject* b = files.instantiate("_Customer/Man1", parent);
    EXPECT_NE(b->getComponent<Shopkeeper>()->door.get(), s->door.get());  // each copy its own
    // An unknown template gives null, which callers have to check for.
    EXPECT_EQ(files.instantiate("_Customer/Nobody", parent), nullptr);

    files.buildScene(0);
    auto* two = e.find("Two")->getComponent<Shopkeeper>();
    EXPECT_EQ(two->count, 2);
    EXPECT_EQ(two->door->name(), "Hat");
}

TEST_F(SceneFileTest, BadFilesAreRefusedCleanly) {
    write("scenes/build.json", R"(["broken", "unknown"])");
    write("scenes/broken.json", "{not json");
    write("scenes/unknown.json",
          R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    Engine e;
    SceneFiles files(e, registry_, root_);
    // Text that does not parse fails the whole scene, unlike an unknown component type, which
    // costs just that component.
    EXPECT_FALSE(files.buildScene(0));
    EXPECT_TRUE(files.buildScene(1));  // the object is built; the unknown component is skipped
    EXPECT_NE(e.find("X"), nullptr);
    // The list holds two scenes, so index 7 is out of range and gives false.
    EXPECT_FALSE(files.buildScene(7));
}
