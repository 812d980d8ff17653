/*
 * Turns the pots standing in the room into one file per shelf and back again. Saving collects the
 * pots from the shelves' places, groups their records by shelf and stages each shelf's text into a
 * commit that the background writer puts on disk. Loading waits for that writer, reads and checks
 * the files, rebuilds each pot through its place and then grows it for the time away. Records that
 * cannot be placed mark their shelf, and its file is copied before a later save can replace it.
 */
#include "growroom/GrowRoomStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "core/ProgressWipe.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "growroom/GrowRoomShared.h"
#include "growroom/GrowthMath.h"
#include "growroom/RoomCommit.h"
#include "growroom/RoomSelection.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfFiles.h"
#include "growroom/ShelfPot.h"
#include "growroom/ShelfRecordText.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/background_writer.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/kept_aside.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "ui/UIManager.h"

namespace canopy {

// Without a controller 4 shelves are assumed. The clamp keeps loops over the files bounded: a
// count of -1 becomes 0 and 5000 becomes 1000.
int GrowRoomStore::shelfCount() {
    GameController* gm = GameController::Instance();
    const int n = gm ? gm->TotalShelfInGame : 4;
    return std::clamp(n, 0, 1000);
}

PotData GrowRoomStore::dataOf(const ShelfPot& pot, double now) {
    PotData d;
    d.PotType = pot.PotType;
    // The position saved is the place's own index when the pot has one, because restorePot uses it
    // to index the shelf's places.
    d.PositionNumber = pot.shelf ? pot.shelf->current : pot.Potnumber;
    d.TotalActionOnPot = pot.ActionCount;
    d.SeedType = pot.IdOfSeed;
    // The condition groups as (hasPlant or sr): then the shape is read from the model itself,
    // otherwise the last value kept on the pot is saved.
    d.SeedBlendValue = pot.hasPlant() || pot.sr ? pot.blendShape(0) : pot.myBlendValue;
    d.waterBottleAddedInPot = pot.bottleAddedinPot;
    d.sliderValue = pot.waterLevel();
    d.isNutrientAdded = pot.nutrientAdded;
    d.nutrientid = pot.addedNutrientId;
    d.GameExitTime = growth::formatExitTime(now);
    d.timeToPlantSeed = pot.time;
    d.timebeforeBooster = pot.timeBeforeBooster;
    d.plantHarvestFromPot = pot.NumberOfTimePlantHarvest;
    d.TotalPlantCost = pot.TotalCostOnPlant;
    return d;
}

void GrowRoomStore::keepRoomOfLostStore(const KeyValueStore& store) {
    // A single key is enough to show that the store survived, and then the shelf files are left
    // for the normal start.
    if (!store.all().empty()) return;
    const int count = shelfCount();
    const int found = shelffiles::countExisting(count);
    if (found == 0) return;
    const int n = shelffiles::keepAside(count);
    const std::string why = store.recoveredFromUnreadable()
                                ? "was unreadable (kept as " + store.unreadableCopy().string() + ")"
                                : std::string("holds no progress");
    const std::string what = n > 0 ? "moved them aside as PotNumber<shelf>.kept-" +
                                         std::to_string(n) + " in " +
                                         FileHandler::GetDataFolder().string()
                                   : std::string("some could not be moved aside");
    log::error(log::line("grow room: the store ", why, " but ", found,
                         " shelf files of an earlier game exist; ", what, "; starting a new game"));
}

// Clearing here, ahead of start, means read finds no shelf files to rebuild while the tutorial is
// unfinished.
void GrowRoomStore::awake() {
    if (tutorialComplete()) return;
    wipeProgressKeepingSettings();
    deleteAllPlantsData();
}

void GrowRoomStore::start() {
    read();
    if (UIManager* ui = UIManager::Instance()) grow::InitiatingGrowthSession(*ui);
}

void GrowRoomStore::onApplicationPause(bool paused) {
    if (paused) GenerateDataInFiles();
}

void GrowRoomStore::onApplicationQuit() {
    GenerateDataInFiles();
    backgroundWriter().wait();  // the files are on disk before the game goes
}

// Removes the files and the records waiting to be written; pots already standing in the room are
// not touched.
void GrowRoomStore::deleteAllPlantsData() {
    backgroundWriter().wait();  // a save under way lands first, then goes with the rest
    shelffiles::removeAll(shelfCount());
    shelfData.clear();
}

// Adds one pot's record to shelfData under its shelf. Pots from shelves 0, 1 and 0 give two
// entries, the first with two pots. It only appends, so the list must be cleared before a new pass
// or pots would be listed twice.
void GrowRoomStore::GenerateRandomData(ShelfPot& Pot) {
    ShelfEvent* place = Pot.shelf.get();
    if (!place) {
        log::warning("grow room: a pot without a place is not saved");
        return;
    }
    pdata = dataOf(Pot, engine().clock().wallClock());
    const int id = place->myID;
    for (auto& s : shelfData)
        if (s.ShelfID == id) {
            s.ShelfPotData.push_back(pdata);
            return;
        }
    // The member is reused between calls, so it is reset first; otherwise pots of the previous
    // shelf would be carried into this one.
    shelf = ShelfData{};
    shelf.ShelfID = id;
    shelf.ShelfPotData.push_back(pdata);
    shelfData.push_back(shelf);
}

// The path is ignored and nothing reaches the disk here: the pot only joins the records in memory.
void GrowRoomStore::Write(const std::string&, ShelfPot& intre) {
    GenerateRandomData(intre);
}

std::vector<ShelfPot*> GrowRoomStore::potsOnShelves() {
    // The pots the shelves' places hold, active or not (a store back at a lower level hides the
    // higher shelves, whose pots must stay in their files), in the order they were made (the
    // order the files have always listed them in, which a restore makes again).
    std::vector<ShelfPot*> pots;
    if (GameController* gm = GameController::Instance())
        for (const auto& shelf : gm->shelfs)
            for (const auto& ref : shelf.shelfPositions)
                if (auto* place = static_cast<ShelfEvent*>(ref.get()))
                    if (ShelfPot* pot = place->pot(); pot && !pot->isDestroying())
                        pots.push_back(pot);
    std::sort(pots.begin(), pots.end(), [](const ShelfPot* a, const ShelfPot* b) {
        return a->creationOrder() < b->creationOrder();
    });
    // Removing duplicates works only on neighbours, so it must follow the sort. A pot held by two
    // places is then saved once.
    pots.erase(std::unique(pots.begin(), pots.end()), pots.end());
    return pots;
}

void GrowRoomStore::stageShelves(const std::set<int>* shelves) {
    GrowRoomStore* self = Instance();
    if (!self) return;
    // A plant cut and being cleared away is no longer the room's: its grams are in stock.
    std::vector<ShelfPot*> pots = potsOnShelves();
    std::erase_if(pots, [](const ShelfPot* p) { return p->deleteTree(); });
    // GenerateRandomData appends, so records of an earlier save have to go first.
    self->shelfData.clear();
    for (ShelfPot* pot : pots)
        if (const ShelfEvent* place = pot->shelf.get();
            place && (!shelves || shelves->count(place->myID)))
            self->GenerateRandomData(*pot);

    const int count = shelfCount();
    // The map points into shelfData, which must not grow or be cleared until the staging loop
    // below is done.
    std::map<int, const ShelfData*> byShelf;
    for (const ShelfData& s : self->shelfData) {
        if (s.ShelfID < 0 || s.ShelfID >= count) {
            log::error(log::line("grow room: shelf ", s.ShelfID, " is beyond the ", count,
                                 " saved shelves; its ", s.ShelfPotData.size(),
                                 " pots are not saved"));
            continue;
        }
        byShelf[s.ShelfID] = &s;
    }
    // The loop runs over shelf numbers and not over the records, so a shelf whose last pot is gone
    // is still visited and passes null, which drops its file. With the set {2}, shelves 0, 1 and 3
    // are skipped and their files stay as they are.
    for (int k = 0; k < count; ++k) {
        if (shelves && !shelves->count(k)) continue;
        const auto it = byShelf.find(k);
        const std::string text = it == byShelf.end() ? std::string() : shelfFileText(*it->second);
        shelffiles::stage(k, it == byShelf.end() ? nullptr : &text);
    }
}

void GrowRoomStore::GenerateDataInFiles() {
    // Every shelf, with the count of pots, in one commit; the disk work is the writer's.
    FileHandler::Commit commit;
    {
        // The room commit ends at the inner brace while the file commit is still open, so the pot
        // count stored below belongs to the same commit.
        grow::RoomCommit room(grow::RoomCommit::kAllShelves);
        // A harvest under way is finished first (its credit joins this commit), so the cut
        // plant is never saved beside its fresh pot.
        for (ShelfPot* pot : engine().findObjectsOfType<ShelfPot>())
            if (pot->harvestUnderWay()) pot->FinishHarvestNow();
    }
    int saved = 0;
    // Pots on shelves outside the saved range are left out of the count, as stageShelves leaves
    // them out of the files.
    for (ShelfPot* pot : potsOnShelves())
        if (const ShelfEvent* place = pot->shelf.get();
            place && place->myID >= 0 && place->myID < shelfCount())
            ++saved;
    kvStore().setInt(keys::PotAvailable, saved);
}

bool GrowRoomStore::SavedFileExists(const std::string& CompletePath) {
    return FileHandler::FileExists(CompletePath);
}

std::vector<ShelfData> GrowRoomStore::Read(const std::string& completePath) {
    return FileHandler::ReadListFromJSON<ShelfData>(completePath);
}

namespace {
// A shelf's file holds the pots of its places, a few kilobytes. One far larger (a million
// records) would stall the start and take hundreds of megabytes to read: no room holds that.
constexpr std::uintmax_t kMaxShelfFileBytes = 1u << 20;
}  // namespace

// A true result tells read to skip the file, and it is returned even when the move fails. A file
// of exactly 1048576 bytes is still accepted, and one whose size cannot be found is left to the
// normal read.
bool GrowRoomStore::refuseOversized(const std::string& file) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes <= kMaxShelfFileBytes) return false;
    // Moved aside unread, as an unreadable file is kept: the shelf starts empty.
    const std::string aside = file + ".bad";
    // The rename sets the error code anew, so the log line below reports the move and not the size
    // check.
    std::filesystem::rename(file, aside, ec);
    log::error(log::line(
        "grow room: file ", file, " of ", bytes,
        " bytes is larger than any room holds; read as empty",
        ec ? std::string(", and it could not be moved aside") : ", moved aside as " + aside));
    return true;
}

// Order matters: the writer finishes, then recover runs over the shelf files, and only then are
// they read. The set of unplaced shelves is cleared at the start because both the filter below and
// restorePot add to it.
void GrowRoomStore::read() {
    backgroundWriter().wait();  // a save still being written is the room to read
    unplacedShelves_.clear();
    const int count = shelfCount();
    shelffiles::recover(count);
    std::vector<std::vector<ShelfData>> lists;
    for (int k = 0; k < count; ++k) {
        const std::string name = path + std::to_string(k);
        if (!SavedFileExists(FileHandler::GetPath(name))) continue;
        if (refuseOversized(FileHandler::GetPath(name))) continue;
        std::vector<ShelfData> list = Read(name);
        // A file holds its own shelf only; anything else in it is not this file's to restore.
        std::erase_if(list, [this, k](const ShelfData& s) {
            if (s.ShelfID == k) return false;
            log::error(log::line("grow room: file for shelf ", k, " holds shelf ", s.ShelfID,
                                 "; skipped"));
            // Marking the shelf here has its file copied later, so the records dropped from the
            // list are not lost with the next save.
            unplacedShelves_.insert(k);
            return true;
        });
        if (!list.empty()) lists.push_back(std::move(list));
    }
    shelfData1.clear();
    for (const auto& l : lists) shelfData1.insert(shelfData1.end(), l.begin(), l.end());
    if (!lists.empty()) RecoverData(lists);
    // Has to follow RecoverData, since restorePot is what marks shelves with refused pots.
    keepFilesOfUnplacedRecords();
}

// Copies the file's text and leaves the original in place. A file that cannot be read is passed
// over, and the set is emptied so each shelf is handled once per read.
void GrowRoomStore::keepFilesOfUnplacedRecords() {
    for (int k : unplacedShelves_) {
        const std::string file = FileHandler::GetPath(path + std::to_string(k));
        const auto text = files::read(file);
        if (!text) continue;
        const auto copy = keptaside::keepText(file, FileHandler::kBadCopyTag, *text);
        log::error(log::line("grow room: ", file, " holds pots that could not be placed; ",
                             copy.empty() ? std::string("no copy could be kept")
                                          : "a copy is kept as " + copy.string()));
    }
    unplacedShelves_.clear();
}

void GrowRoomStore::RecoverData(const std::vector<std::vector<ShelfData>>& PlantsData) {
    for (const auto& list : PlantsData)
        for (const ShelfData& s : list)
            for (const PotData& d : s.ShelfPotData) restorePot(s, d);
}

// All checks on the record come before ShowPot, so a refused one leaves no half-made pot behind.
// Every refusal goes through skip, which logs the reason, marks the shelf for a copy and returns
// false; the other records are still tried.
bool GrowRoomStore::restorePot(const ShelfData& s, const PotData& d) {
    GameController* gm = GameController::Instance();
    auto skip = [&](const char* why) {
        log::error(log::line("grow room: skipped a saved pot on shelf ", s.ShelfID, " place ",
                             d.PositionNumber, ": ", why));
        unplacedShelves_.insert(s.ShelfID);
        return false;
    };
    if (!gm) return skip("no game controller");
    if (s.ShelfID < 0 || s.ShelfID >= static_cast<int>(gm->shelfs.size()))
        return skip("no such shelf");
    const auto& places = gm->shelfs[static_cast<size_t>(s.ShelfID)].shelfPositions;
    if (d.PositionNumber < 0 || d.PositionNumber >= static_cast<int>(places.size()))
        return skip("no such place");
    auto* place = static_cast<ShelfEvent*>(places[static_cast<size_t>(d.PositionNumber)].get());
    if (!place) return skip("no such place");
    if (d.PotType < 0 || d.PotType > 3) return skip("unknown pot type");
    // A seed of -1 is valid and means an unsown pot; anything else must index the strain list.
    // With 5 strains, 4 passes and 5 is refused.
    if (d.SeedType < -1 || d.SeedType >= static_cast<int>(gm->BMItems1.size()))
        return skip("unknown strain");
    // An empty nutrient list falls back to 4 kinds, so ids 0 to 3 pass, and -1 stands for no
    // nutrient.
    const int nutrientKinds = gm->nutrients.empty() ? 4 : static_cast<int>(gm->nutrients.size());
    if (d.nutrientid < -1 || d.nutrientid >= nutrientKinds) return skip("unknown nutrient");
    if (d.plantHarvestFromPot < 0 || d.waterBottleAddedInPot < 0) return skip("negative count");
    // When two records name the same place the first one read keeps it and the second is refused.
    if (place->pot()) return skip("the place already holds a pot");

    place->ShowPot(d.PotType, false, false);
    ShelfPot* pot = place->pot();
    // ShowPot's outcome is read back from the place, which still holds nothing if no pot was made.
    if (!pot) return skip("the pot could not be made");
    UIManager* ui = UIManager::Instance();
    // ThrowSeed below is given no pot, so the selection is pointed at this one beforehand.
    if (ui) grow::PotSelection::of(*ui).seedinPot = Ref<GameObject>(&pot->gameObject());
    pot->TotalCostOnPlant = d.TotalPlantCost;
    pot->NumberOfTimePlantHarvest = d.plantHarvestFromPot;
    pot->wearPieces(d.plantHarvestFromPot);
    // An unsown pot is complete here; the rest concerns the seed and its growth.
    if (d.SeedType < 0) return true;
    if (ui) {
        grow::ThrowSeed(*ui, d.SeedType, 0, false);
    } else {
        // With no UI to sow through, the seed is set on the pot directly.
        pot->IdOfSeed = d.SeedType;
        pot->sown();
        pot->showSlider = true;
    }
    // A sown pot with an action count of 0 stays a fresh seed: no water, nutrient or time away is
    // applied to it.
    if (d.TotalActionOnPot >= 1) {
        pot->bottleAddedinPot = d.waterBottleAddedInPot;
        if (!pot->WaterBottles.empty())
            if (GameObject* b = pot->WaterBottles[0].get()) b->setActive(false);
        // The model is taken before OffBottle starts, because that task sets the plant's blend
        // shapes.
        pot->takePlantModel();
        startTask(OffBottle(Ref<GameObject>(&pot->gameObject()), d.SeedBlendValue, d.sliderValue,
                            d.nutrientid, d.GameExitTime, d.timeToPlantSeed, d.timebeforeBooster));
    }
    return true;
}

// Puts the saved growth, water and nutrient back on the pot, then lets it catch up. The saved
// state must be in place before QuicklyGrow, which continues from it. A pot that is already gone
// ends the task at once.
Task GrowRoomStore::OffBottle(Ref<GameObject> Pot1, float x, float waterSlider,
                              int nutrientAddedtype, std::string GameExittime, float time,
                              float timebeforeBooster) {
    ShelfPot* pot = Pot1 ? Pot1->getComponent<ShelfPot>() : nullptr;
    if (!pot) co_return;
    pot->time = time;
    const int b = pot->CurrentBottle;
    if (b >= 0 && b < static_cast<int>(pot->WaterBottles.size()))
        if (GameObject* bottle = pot->WaterBottles[static_cast<size_t>(b)].get())
            bottle->setActive(false);
    pot->setAllBlendShapes(x);
    pot->myBlendValue = x;
    pot->setWaterLevel(waterSlider);
    // The display takes the level read back from the pot, so it shows what setWaterLevel kept and
    // not the raw saved number.
    pot->setDisplayedWater(pot->waterLevel());
    pot->timeBeforeBooster = timebeforeBooster;
    // An id of -1 leaves the pot unfed, and 0 is a real nutrient.
    if (nutrientAddedtype >= 0) {
        pot->nutrientAdded = true;
        pot->addedNutrientId = nutrientAddedtype;
        if (GameObject* granules = pot->Nutrientobj.get()) {
            tween::scale(*granules, pot->nutrientlerptolocal, 0.1f);
            grow::colourGranules(*pot, nutrientAddedtype);
        }
    }
    // Time away, in whole seconds; a clock set back or an unreadable time counts as none, and
    // the growth starts again either way.
    double away = 0;
    if (const auto saved = growth::parseExitTime(GameExittime))
        away = engine().clock().wallClock() - *saved;
    // Written as a negated test so that a value that is not a number also becomes 0.
    if (!(away > 0)) away = 0;
    // The cap keeps the cast within a 32-bit int, whose largest value is 2147483647. Saved at 1000
    // and opened at 4600.5, the pot grows for 3600 seconds.
    const double capped = std::min(away, 2.0e9);
    pot->QuicklyGrow(static_cast<int>(capped));
    co_await NextFrame{};
}

void GrowRoomStore::describe(Fields<GrowRoomStore>& f) {
    // The save operation is registered as GenrateDataInFiles, spelled unlike the method, so a
    // lookup by name has to use that spelling.
    f.field("path", &GrowRoomStore::path)
        .op("GenrateDataInFiles", &GrowRoomStore::GenerateDataInFiles)
        .op("deleteAllPlantsData", &GrowRoomStore::deleteAllPlantsData);
}

}  // namespace canopy
