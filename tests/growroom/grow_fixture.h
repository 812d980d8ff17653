/*
 * Builds a playable grow room for a test and drives it in fixed ticks. The fixture opens a store
 * in a folder of its own and holds one Room at a time; the Room owns the engine, loads the content
 * and adds by hand the objects the grow code works with. The store, the scene files and the data
 * folder are set process-wide, so rooms must follow one another: a restart drops the room, reopens
 * the store on the same folder and builds again.
 */
#pragma once
// A grow room built from the real content: the room template, a game controller with two
// strains, the HUD pieces the grow room uses, the player with its camera, and a temporary data
// folder. A Room can be built twice over the same folder to save and restore.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "game/ads_answers.h"
#include "game/game_composition.h"
#include "growroom/GrowRoomStore.h"
#include "growroom/RoomSelection.h"
#include "growroom/SeedTypes.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/background_writer.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/platform_components.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "player/LookRay.h"
#include "ui/UIManager.h"
#include "unique_folder.h"

namespace canopy::test {

// Filled on first use and then shared by the rooms of the process; being static, it outlives the
// SceneFiles built with it.
inline ComponentRegistry& growRegistry() {
    static ComponentRegistry r = [] {
        ComponentRegistry reg;
        registerPlatformComponents(reg);
        registerGameComponents(reg);
        return reg;
    }();
    return r;
}

constexpr float kFrame = 0.02f;

struct Room {
    Engine engine;
    // Declared after the engine it is built on, so it is destroyed before it.
    std::unique_ptr<SceneFiles> files;
    GameController* gm = nullptr;
    UIManager* ui = nullptr;
    SeedTypes* panel = nullptr;
    GameObject* pickUp = nullptr;

    Room() {
        installGameHooks(engine);
        files = std::make_unique<SceneFiles>(engine, growRegistry(),
                                             std::filesystem::path(CANOPY_SOURCE_DIR) / "content");
        setSceneFiles(files.get());
        installAdvertisingAnswers(engine);  // as the host does
    }
    // Runs before `files` is destroyed, so the process-wide pointer never outlives its object.
    ~Room() { setSceneFiles(nullptr); }

    void build() {
        Engine::BuildScope scope(engine);
        // The scene comes first: the scissor and the shelf places are looked up in it further
        // down.
        files->instantiate("Scene/GrowRoom");
        GameObject& hud = engine.createObject("HUD");
        ui = &hud.addComponent<UIManager>();
        pickUp = &engine.createObject("PickUpButton", &hud);
        pickUp->addComponent<Image>();
        pickUp->addComponent<Button>();
        engine.createObject("Highlight", pickUp).addComponent<Image>();
        ui->GamePlayCanvaseItems.PickUpButton = Ref<GameObject>(pickUp);
        GameObject& items = engine.createObject("SeadUI", &hud);
        items.setActive(false);
        panel = &items.addComponent<SeedTypes>();
        for (int i = 0; i < 2; ++i)
            panel->seedSprites.push_back({"seed", "TotalSeads" + std::to_string(i)});
        panel->WaterBottle.push_back({"water", "Bottle0"});
        for (int i = 0; i < 4; ++i)
            panel->Nutrient.push_back({"nutrient", "TotalNiutrients" + std::to_string(i)});
        ui->GamePlayCanvaseItems.SeadUI = Ref<GameObject>(&items);
        GameObject& potPanel = engine.createObject("PotUI", &hud);
        potPanel.setActive(false);
        ui->GamePlayCanvaseItems.PotUI = Ref<GameObject>(&potPanel);

        GameObject& player = engine.createObject("Player");
        player.transform().setPosition({-2, 0.575f, 0});
        player.addComponent<LookRay>();
        engine.createObject("Camera", &player).addComponent<Camera>();

        GameObject& g = engine.createObject("GameManager");
        gm = &g.addComponent<GameController>();
        gm->player = Ref<GameObject>(&player);
        for (int i = 0; i < 2; ++i) {
            LoadedItems s;
            s.itemName = "Strain" + std::to_string(i);
            s.MyPrefName = "Strain" + std::to_string(i);
            gm->BMItems1.push_back(s);
        }
        // In these lists the index is the strain. Strain 0 yields 10, takes 4 minutes (240 s) and
        // needs 8 waterings, which is where the tests' 240 and stepRates(4, 8, {}) come from.
        gm->WeedExtrectPlantWise = {10, 12};
        gm->totalTimeForPlant = {4, 6};
        gm->totalRequiredBotle = {8, 10};
        gm->Plants = {"Plant/SourDiesel", "Plant/DurbanPoison"};
        gm->nutrients = {{"A", 2}, {"B", 1.5f}, {"C", 1.75f}, {"D", 2}};
        gm->scissor = Ref<GameObject>(engine.find("GrowRoom/Scissor"));
        for (int k = 0; k < 4; ++k) {
            ShelfPositions shelf;
            for (int i = 0; i < 4; ++i) shelf.shelfPositions.emplace_back(place(k, i));
            gm->shelfs.push_back(shelf);
        }
    }

    // place(2, 1) looks up "GrowRoom/Shelf2/Place1". Null when the object or its ShelfEvent is
    // absent; putPot uses the result directly, so it needs an existing place.
    ShelfEvent* place(int shelf, int i) const {
        GameObject* o =
            engine.find("GrowRoom/Shelf" + std::to_string(shelf) + "/Place" + std::to_string(i));
        return o ? o->getComponent<ShelfEvent>() : nullptr;
    }
    // Places a pot without stock or animation, as a restore does.
    ShelfPot* putPot(int shelf, int i, int type) {
        ShelfEvent* p = place(shelf, i);
        p->ShowPot(type, false, false);
        return p->pot();
    }
    // Sows strain `id` without the wait, as a restore does.
    void sow(ShelfPot& pot, int id) {
        // ThrowSeed is given no pot: the selection tells it which one to sow, so it has to be set
        // first.
        grow::PotSelection::of(*ui).seedinPot = Ref<GameObject>(&pot.gameObject());
        grow::ThrowSeed(*ui, id, 0, false);
    }
    void run(float seconds) {
        // Rounds to the nearest frame, since a quotient just under a whole number would lose one
        // when cut: 1.1 s gives 55 ticks.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
};

class GrowRoomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = uniqueTestFolder("canopy-grow-");
        openStore();
        kvStore().setInt("tuotorialComplete", 1);
        kvStore().setInt("currentLevel", 1);
        kvStore().setInt("TotalEnergy", 30);
    }
    void TearDown() override {
        // The room goes first, so that it can queue no more writes once the wait has drained them.
        room.reset();
        backgroundWriter().wait();  // no file written into the folder being removed
        std::filesystem::remove_all(folder);
    }
    // The store file and the data folder, for the next room built.
    void openStore() {
        // Opening the file again makes the next run start from what was stored, as a new process
        // would.
        setKvStore(KeyValueStore::open(folder / "prefs.db"));
        FileHandler::SetDataFolder(folder);
    }
    // A new run of the game on the same data folder (the scene not built yet).
    Room& newRun() {
        // The old room must be gone before the new one is made. Assigning over it would destroy it
        // last, and its destructor would clear the scene files the new room had just set.
        room.reset();
        openStore();
        room = std::make_unique<Room>();
        return *room;
    }
    // The first call keeps the store that SetUp opened, with whatever the test has put in it; a
    // later call is a restart on the same folder.
    Room& build() {
        if (room)
            newRun();
        else
            room = std::make_unique<Room>();
        room->build();
        // The first frame has run when the test gets the room. A test that must move the wall
        // clock before that frame calls newRun() and Room::build() itself.
        room->engine.tick(kFrame);
        return *room;
    }
    // A missing file reads as an empty string, so use exists() to tell the two apart. Wait for the
    // background writer before reading a save.
    std::string file(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder / name); }

    std::filesystem::path folder;
    std::unique_ptr<Room> room;
};

}  // namespace canopy::test
