#pragma once
// A gameplay scene cut down to the shop: the shop room, the player, the offer panels on a HUD
// canvas and the game controller, all built from the shipped templates, over a fresh in-memory
// store and a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "game/ads_answers.h"
#include "game/game_composition.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/kv_store.h"
#include "platform/platform_components.h"
#include "platform/random.h"
#include "platform/scene_file.h"
#include "platform/scene_reader.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/Customer.h"
#include "shop/CustomerFlow.h"
#include "shop/CustomerInteraction.h"
#include "shop/ShopFloor.h"
#include "ui/UIManager.h"
#include "unique_folder.h"

namespace shoptest {

using namespace canopy;

constexpr float kFrame = 1.0f / 60.0f;

// The static flag limits registration to one pass per process, however many fixtures ask for the
// registry.
inline ComponentRegistry& registry() {
    static bool filled = false;
    if (!filled) {
        registerPlatformComponents(componentRegistry());
        registerGameComponents(componentRegistry());
        filled = true;
    }
    return componentRegistry();
}

class ShopScene : public ::testing::Test {
  protected:
    void SetUp() override {
        setKvStore(KeyValueStore::openInMemory());
        folder = uniqueTestFolder("canopy-shop-");
        FileHandler::SetDataFolder(folder);
        gameRandom().seed(7);
        installGameHooks(engine);
        files = std::make_unique<SceneFiles>(engine, registry(), CANOPY_CONTENT_DIR);
        setSceneFiles(files.get());
        installAdvertisingAnswers(engine);  // as the host does
    }
    void TearDown() override {
        setSceneFiles(nullptr);
        std::filesystem::remove_all(folder);
    }

    // A finished tutorial on `level` unless told otherwise; then the scene and its first frame.
    GameController& build(int level = 1, bool tutorialDone = true) {
        if (tutorialDone) kvStore().setInt("tuotorialComplete", 1);
        kvStore().setInt("currentLevel", level);
        {
            Engine::BuildScope scope(engine);
            files->instantiate("Scene/Shop");
            files->instantiate("Scene/Player");
            files->instantiate("Scene/GameManager");
            GameObject& canvas = engine.createObject("Canvas");
            files->instantiate("Scene/ShopPanels", &canvas);
            GameObject& managers = engine.createObject("Managers");
            ui = &managers.addComponent<UIManager>();
            wireOfferPanels(*ui);
            ui->CashText = Ref<Text>(&engine.createObject("Cash").addComponent<Text>());
            ui->GoldText = Ref<Text>(&engine.createObject("Gold").addComponent<Text>());
            ui->EnergyText = Ref<Text>(&engine.createObject("Energy").addComponent<Text>());
            outOfGold = &engine.createObject("OutofGold");
            outOfGold->setActive(false);
            ui->OutofGold = Ref<GameObject>(outOfGold);
            ui->StorePanel = Ref<GameObject>(&engine.createObject("StorePanel"));
        }
        gm = GameController::Instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }

    // The references the HUD controller holds to the offer panels, as shipped for the scene.
    void wireOfferPanels(UIManager& hud) {
        std::ifstream in(std::filesystem::path(CANOPY_CONTENT_DIR) / "shop" /
                         "UIManager_offer_panels.json");
        Json doc = Json::parse(in);
        SceneReader reader(engine, registry());
        reader.read(doc["offerPanel"], hud.offerPanel);
        reader.read(doc["cigaretteOfferPanel"], hud.cigaretteOfferPanel);
        reader.read(doc["NotEnoughitems"], hud.NotEnoughitems);
        reader.finish();
    }

    // The shop floor's working state of the scene built.
    shop::CustomerFlow& flow() { return shop::CustomerFlow::of(*gm); }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient such as 59.99 for one second still
        // gives 60 ticks instead of 59.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    // Runs until `done` holds (true) or `limit` seconds went by (false).
    template <class F>
    bool runUntil(F done, float limit) {
        // The condition is tested before each tick, so one that already holds costs no frame. The
        // check after the loop catches a condition met by the very last tick.
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            engine.tick(kFrame);
        }
        return done();
    }

    // The start frame, then an empty schedule so only the customers a test makes come in.
    void startQuiet() {
        gm->TotalCustomers = 0;
        engine.tick(kFrame);
    }
    Customer& spawn(int kind = 0) {
        Customer* c = shop::SpawnCustomer(*gm, kind);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    bool waiting(Customer& c, float limit = 30) {
        Ref<Customer> ref(&c);
        return runUntil(
                   [&] { return !ref || ref->customerCurrentState == customerState::orderWait; },
                   limit) &&
               ref;
    }
    static CustomerInteraction& serving(Customer& c) {
        return *c.gameObject().getComponent<CustomerInteraction>();
    }

    GameObject* find(const char* path) { return engine.find(path); }
    Button& button(const char* path) { return *find(path)->getComponent<Button>(); }
    std::string text(const char* path) { return find(path)->getComponent<Text>()->text; }
    bool shown(const char* path) { return find(path)->activeSelf(); }
    // A missing key reads as 0, the same as a stored zero.
    int stored(const char* key) { return kvStore().getInt(key, 0); }
    void setGrams(int strain, int grams) {
        // The store is written before UpdateMyPrefData runs on the same item. `strain` indexes
        // BMItems1 and must be in range.
        kvStore().setInt(gm->BMItems1[static_cast<std::size_t>(strain)].MyPrefName, grams);
        gm->BMItems1[static_cast<std::size_t>(strain)].UpdateMyPrefData(0, true);
    }
    int grams(int strain) {
        return kvStore().getInt(gm->BMItems1[static_cast<std::size_t>(strain)].MyPrefName, 0);
    }

    Engine engine;
    std::unique_ptr<SceneFiles> files;
    std::filesystem::path folder;
    GameController* gm = nullptr;
    UIManager* ui = nullptr;
    GameObject* outOfGold = nullptr;
};

}  // namespace shoptest
