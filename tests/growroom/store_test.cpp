#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <limits>
#include <map>
#include <random>

#include "core/GrowRoomRecords.h"
#include "core/JsonHelper.h"
#include "grow_fixture.h"
#include "growroom/GrowthMath.h"
#include "growroom/ShelfFiles.h"
#include "growroom/ShelfRecordText.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/background_writer.h"
#include "platform/log.h"
#include "platform/world/box_collider.h"

using namespace canopy;
using namespace canopy::test;

namespace {

// Builds the exact bytes expected for an unsown pot. The result is compared as a string, so field
// order and number format (100.0, not 100) count too. The exit time is fixed, so it fits only a
// save made while the room's wall clock reads 20 ms past midnight.
std::string emptyPot(int type, int place, int harvests = 0) {
    return "{\"PotType\":" + std::to_string(type) + ",\"PositionNumber\":" + std::to_string(place) +
           ",\"TotalActionOnPot\":0,\"SeedType\":-1,\"SeedBlendValue\":100.0,"
           "\"waterBottleAddedInPot\":0,"
           "\"sliderValue\":0.0,\"isNutrientAdded\":false,\"nutrientid\":-1,"
           "\"GameExitTime\":\"2027-01-01T00:00:00.020Z\",\"timeTOPlantSead\":0.0,"
           "\"timebeforeBooster\":0.0,"
           "\"plantHarvestFromPot\":" +
           std::to_string(harvests) + ",\"TotalPlantCost\":0.0}";
}

// Snapshots the folder as shelf number to file bytes. A missing file leaves no key while an empty
// one gives an empty string, so comparing two maps checks which files exist as well as what they
// hold.
std::map<int, std::string> shelfFiles(const std::filesystem::path& folder) {
    std::map<int, std::string> out;
    for (int k = 0; k < 4; ++k) {
        std::ifstream in(folder / ("PotNumber" + std::to_string(k)), std::ios::binary);
        if (in) out[k] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

}  // namespace

TEST_F(GrowRoomTest, SaveWritesOneFileForEachShelfWithPots) {
    Room& r = build();
    r.putPot(0, 0, 0);
    r.putPot(0, 1, 1);
    r.putPot(0, 3, 2)->NumberOfTimePlantHarvest = 2;
    ShelfPot* lone = r.putPot(2, 1, 3);
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "PotNumber1") << "{\"Items\":[]}"; }
    GrowRoomStore::Instance()->GenerateDataInFiles();
    backgroundWriter().wait();  // the files are written off the main thread
    EXPECT_EQ(file("PotNumber0"), "{\"Items\":[{\"ShelfID\":0,\"ShelfPotData\":[" + emptyPot(0, 0) +
                                      "," + emptyPot(1, 1) + "," + emptyPot(2, 3, 2) + "]}]}");
    EXPECT_EQ(file("PotNumber2"),
              "{\"Items\":[{\"ShelfID\":2,\"ShelfPotData\":[" + emptyPot(3, 1) + "]}]}");
    EXPECT_FALSE(exists("PotNumber1"));
    EXPECT_FALSE(exists("PotNumber3"));
    EXPECT_FALSE(exists("PotNumberCommit"));
    EXPECT_EQ(kvStore().getInt("PotAvaliable", 0), 4);

    // The last pot of shelf 2 goes: its file goes with the next save.
    r.engine.destroy(lone->gameObject());
    r.engine.tick(kFrame);
    GrowRoomStore::Instance()->GenerateDataInFiles();
    backgroundWriter().wait();  // the files are written off the main thread
    EXPECT_FALSE(exists("PotNumber2"));
    EXPECT_TRUE(exists("PotNumber0"));
}

TEST_F(GrowRoomTest, RestoreCatchesUpByTheWaterLeft) {
    {
        Room& r = build();
        ShelfPot* thirsty = r.putPot(0, 0, 0);
        r.sow(*thirsty, 0);
        thirsty->setWaterLevel(0.5f);
        thirsty->bottleAddedinPot = 3;
        thirsty->time = 20;
        thirsty->timeBeforeBooster = 20;
        thirsty->setAllBlendShapes(80);
        ShelfPot* wet = r.putPot(1, 2, 1);
        r.sow(*wet, 1);
        wet->setWaterLevel(1);
        wet->bottleAddedinPot = 1;
        wet->setAllBlendShapes(90);
        wet->TotalCostOnPlant = 17;
        r.putPot(3, 3, 0)->NumberOfTimePlantHarvest = 1;
        GrowRoomStore::Instance()->GenerateDataInFiles();
        backgroundWriter().wait();  // the files are written off the main thread
        room.reset();
    }
    newRun();
    room->build();
    room->engine.clock().setWallClock(room->engine.clock().wallClock() + 10);
    room->engine.tick(kFrame);
    Room& r = *room;
    ShelfPot* thirsty = r.place(0, 0)->pot();
    ShelfPot* wet = r.place(1, 2)->pot();
    ShelfPot* empty = r.place(3, 3)->pot();
    ASSERT_TRUE(thirsty && wet && empty);
    // 10 s away: both had water for longer, so both grew exactly 10 s.
    EXPECT_NEAR(thirsty->time, 30, 1e-4);
    EXPECT_NEAR(thirsty->waterLevel(), 0.5f - 10 * (8.0f / 240) * 0.25f, 1e-5);
    EXPECT_NEAR(thirsty->blendShape(0), 80 - 10 * 100.0f / 240, 1e-3);
    EXPECT_EQ(thirsty->bottleAddedinPot, 3);
    EXPECT_NEAR(wet->time, 10, 1e-4);
    EXPECT_FLOAT_EQ(wet->TotalCostOnPlant, 17);
    EXPECT_TRUE(wet->growthTask.running());
    EXPECT_EQ(empty->IdOfSeed, -1);
    EXPECT_EQ(empty->NumberOfTimePlantHarvest, 1);
    EXPECT_FALSE(r.place(3, 3)->ownCollider()->enabled());

    // A day away: half a bar feeds 60 s only.
    GrowRoomStore::Instance()->GenerateDataInFiles();
    backgroundWriter().wait();  // the files are written off the main thread
    room.reset();
    newRun();
    room->build();
    room->engine.clock().setWallClock(room->engine.clock().wallClock() + 86400);
    room->engine.tick(kFrame);
    ShelfPot* again = room->place(0, 0)->pot();
    ASSERT_TRUE(again);
    const float before =
        30 + 0.5f / 60;  // the growth steps of the first visit's frame are negligible
    EXPECT_NEAR(again->time, before + (0.5f - 10 * (8.0f / 240) * 0.25f) / ((8.0f / 240) * 0.25f),
                1.5f);
    EXPECT_EQ(again->waterLevel(), 0);
}

TEST_F(GrowRoomTest, RestoreWithTheClockSetBackStillGrows) {
    {
        Room& r = build();
        ShelfPot* pot = r.putPot(0, 0, 0);
        r.sow(*pot, 0);
        pot->setWaterLevel(1);
        pot->bottleAddedinPot = 8;
        GrowRoomStore::Instance()->GenerateDataInFiles();
        backgroundWriter().wait();  // the files are written off the main thread
        room.reset();
    }
    newRun();
    room->build();
    room->engine.clock().setWallClock(room->engine.clock().wallClock() - 3600);
    room->engine.tick(kFrame);
    ShelfPot* pot = room->place(0, 0)->pot();
    ASSERT_TRUE(pot);
    EXPECT_TRUE(pot->growthTask.running());
    room->run(3);
    EXPECT_GT(pot->time, 1);
}

TEST_F(GrowRoomTest, BadRecordsAreSkippedWithALogLine) {
    std::vector<std::string> lines;
    log::setSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
    auto pot = [](int type, int place, int seed, int nutrient) {
        PotData d;
        d.PotType = type;
        d.PositionNumber = place;
        d.SeedType = seed;
        d.nutrientid = nutrient;
        d.TotalActionOnPot = seed >= 0 ? 1 : 0;
        d.sliderValue = 0.5f;
        d.SeedBlendValue = 100;
        d.GameExitTime = "2027-01-01T00:00:00Z";
        return d;
    };
    ShelfData shelf0{0,
                     {pot(7, 0, -1, -1), pot(0, 9, -1, -1), pot(0, 1, 99, -1), pot(0, 2, 0, 5),
                      pot(1, 3, 0, 1), pot(2, 3, -1, -1)}};
    ShelfData wrongShelf{3, {pot(0, 0, -1, -1)}};
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "PotNumber0") << JsonHelper::ToJson(std::vector<ShelfData>{shelf0}); }
    {
        std::ofstream(folder / "PotNumber1")
            << JsonHelper::ToJson(std::vector<ShelfData>{wrongShelf});
    }
    { std::ofstream(folder / "PotNumber2") << "{\"Items\":[{\"ShelfID\":2,"; }
    Room& r = build();
    log::resetSink();
    for (int i : {0, 1, 2}) EXPECT_EQ(r.place(0, i)->pot(), nullptr) << i;
    ShelfPot* good = r.place(0, 3)->pot();
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->PotType, 1);
    EXPECT_EQ(good->addedNutrientId, 1);
    EXPECT_EQ(r.place(3, 0)->pot(), nullptr);
    int skipped = 0;
    for (const auto& l : lines)
        if (l.find("grow room: skipped") != std::string::npos ||
            l.find("holds shelf") != std::string::npos)
            ++skipped;
    EXPECT_EQ(skipped, 6);  // four bad values, a second pot on one place, a file of another shelf
}

TEST_F(GrowRoomTest, HarvestWithTheShelfLight) {
    Room& r = build();
    r.gm->UpgradesCheck[6 + 0] = true;
    ShelfPot* pot = r.putPot(0, 0, 0);
    r.sow(*pot, 0);
    pot->CheckForUpgrades();
    pot->TotalCostOnPlant = 25;
    pot->bottleAddedinPot = 8;
    r.run(0.5f);
    ASSERT_TRUE(pot->isPlantFullGrow());
    grow::PotFunction(*r.ui, pot->gameObject());
    // The flight to the pot stores nothing; the cut stores the whole harvest at once.
    EXPECT_EQ(kvStore().getInt("TotalEnergy", 0), 30);
    EXPECT_EQ(kvStore().getInt("plantsExtracted", 0), 0);
    r.run(1.2f);
    EXPECT_EQ(kvStore().getInt("TotalEnergy", 0), 29);
    EXPECT_EQ(kvStore().getInt("plantsExtracted", 0), 1);
    EXPECT_EQ(kvStore().getInt("PlayerRP", 0), 10);
    EXPECT_EQ(kvStore().getInt("Strain0", 0), 12);
    EXPECT_EQ(kvStore().getInt("totalWeedExtract", 0), 12);
    EXPECT_FLOAT_EQ(pot->costPerGram, 2.5f);
    EXPECT_FLOAT_EQ(r.gm->TotalPlantCut[0].avrgCost, 2.5f);
    r.run(1.5f);
    EXPECT_EQ(kvStore().getInt("PlayerRP", 0), 10);
    EXPECT_EQ(r.place(0, 0)->pot(), nullptr);
    EXPECT_TRUE(r.place(0, 0)->ownCollider()->enabled());
    EXPECT_TRUE(r.place(0, 0)->gameObject().child(1)->activeSelf());
}

TEST_F(GrowRoomTest, PotOfThreeSessionsIsRepottedTwice) {
    Room& r = build();
    r.gm->WeedExtrectPlantWise[0] = 0;  // a yield of 0 records no cost instead of infinity
    ShelfPot* pot = r.putPot(0, 1, 2);  // "Steal": three harvests
    ASSERT_EQ(pot->PotGrowingSession, 3);
    for (int harvest = 1; harvest <= 3; ++harvest) {
        r.sow(*pot, 0);
        pot->TotalCostOnPlant = 9;
        pot->bottleAddedinPot = 8;
        r.run(0.2f);
        ASSERT_TRUE(pot->isPlantFullGrow()) << harvest;
        pot->CutTree();
        r.run(3.5f);
        ShelfPot* next = r.place(0, 1)->pot();
        if (harvest < 3) {
            ASSERT_NE(next, nullptr) << harvest;
            EXPECT_NE(next, pot);
            EXPECT_EQ(next->NumberOfTimePlantHarvest, harvest);
            EXPECT_EQ(next->ActionCount, 0);
            pot = next;
        } else {
            EXPECT_EQ(next, nullptr);
            EXPECT_TRUE(r.place(0, 1)->ownCollider()->enabled());
        }
    }
    EXPECT_EQ(kvStore().getInt("plantsExtracted", 0), 3);
    EXPECT_EQ(r.gm->TotalPlantCut[0].avrgCost, 0);
    backgroundWriter().wait();  // the files are written off the main thread
    EXPECT_NE(file("PlantExtractInfo").find("\"avrgCost\":0"), std::string::npos);
}

TEST_F(GrowRoomTest, SavingMidHarvestFinishesItFirst) {
    Room& r = build();
    ShelfPot* pot = r.putPot(0, 0, 1);  // "Pro": two harvests
    r.sow(*pot, 0);
    pot->bottleAddedinPot = 8;
    r.run(0.2f);
    pot->CutTree();
    r.run(1.2f);  // cut: the fresh pot stands beside the cut one
    ASSERT_TRUE(pot->deleteTree());
    r.engine.sendApplicationPause(true);
    backgroundWriter().wait();  // the files are written off the main thread
    EXPECT_EQ(kvStore().getInt("PlayerRP", 0), 10);
    EXPECT_EQ(file("PotNumber0"),
              "{\"Items\":[{\"ShelfID\":0,\"ShelfPotData\":[" +
                  std::string("{\"PotType\":1,\"PositionNumber\":0,\"TotalActionOnPot\":0,"
                              "\"SeedType\":-1,\"SeedBlendValue\":100.0,"
                              "\"waterBottleAddedInPot\":0,\"sliderValue\":0.0,"
                              "\"isNutrientAdded\":false,\"nutrientid\":-1,\"GameExitTime\":\"") +
                  growth::formatExitTime(r.engine.clock().wallClock()) +
                  "\",\"timeTOPlantSead\":0.0,\"timebeforeBooster\":0.0,"
                  "\"plantHarvestFromPot\":1,\"TotalPlantCost\":0.0}]}]}");
    r.run(2);
    EXPECT_EQ(kvStore().getInt("PlayerRP", 0), 10);
}

// A pot placed from stock and a seed sown from stock are committed with their stock at once, with
// no save: the next run finds both in the room even when the kill came before the shelf file was
// written (the file is put back from the store's commit).
TEST_F(GrowRoomTest, APaidPotAndSeedAreInTheRoomWithoutASave) {
    kvStore().setInt("TotalPot0", 2);
    kvStore().setInt("TotalSeads1", 1);
    {
        Room& r = build();
        r.place(1, 2)->ShowPot(0, true, false);
        ShelfPot* pot = r.place(1, 2)->pot();
        ASSERT_TRUE(pot);
        r.ui->seedinPot = Ref<GameObject>(&pot->gameObject());
        grow::ThrowSeed(*r.ui, 1, 0, true);
        EXPECT_EQ(kvStore().getInt("TotalPot0", 0), 1);
        EXPECT_EQ(kvStore().getInt("TotalSeads1", 0), 0);
        backgroundWriter().wait();
        EXPECT_NE(file("PotNumber1").find("\"SeedType\":1"), std::string::npos);
        EXPECT_FALSE(exists("PotNumber0"));
    }
    // As a kill between the commit and the file's replacement leaves it: no file yet.
    room.reset();
    std::filesystem::remove(folder / "PotNumber1");
    Room& r = newRun();
    r.build();
    r.engine.tick(kFrame);
    EXPECT_EQ(kvStore().getInt("TotalPot0", 0), 1);
    EXPECT_EQ(kvStore().getInt("TotalSeads1", 0), 0);
    ShelfPot* back = r.place(1, 2)->pot();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->IdOfSeed, 1);
    EXPECT_TRUE(exists("PotNumber1"));
}

// The grams of a harvest and the room without its plant are one commit, made at the cut: the
// store as the next start would open it holds both, with no save in between.
TEST_F(GrowRoomTest, AHarvestIsCommittedWithTheRoomWithoutItsPlant) {
    Room& r = build();
    ShelfPot* pot = r.putPot(0, 0, 1);  // "Pro": two harvests
    r.sow(*pot, 0);
    pot->bottleAddedinPot = 8;
    r.run(0.2f);
    pot->CutTree();
    r.run(1.2f);  // cut: the fresh pot stands beside the cut one, which is not cleared yet
    ASSERT_TRUE(pot->deleteTree());
    auto next = KeyValueStore::open(folder / "prefs.db");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getInt("totalWeedExtract", 0), kvStore().getInt("totalWeedExtract", -1));
    EXPECT_GT(next->getInt("totalWeedExtract", 0), 0);
    const KeyValueStore::FileRow* shelf = next->fileRow("PotNumber0");
    ASSERT_TRUE(shelf);
    const auto shelves = JsonHelper::FromJson<ShelfData>(shelf->text);
    ASSERT_EQ(shelves.size(), 1u);
    ASSERT_EQ(shelves[0].ShelfPotData.size(), 1u);
    EXPECT_EQ(shelves[0].ShelfPotData[0].SeedType, -1);
    EXPECT_EQ(shelves[0].ShelfPotData[0].plantHarvestFromPot, 1);
    const KeyValueStore::FileRow* stats = next->fileRow("PlantExtractInfo");
    ASSERT_TRUE(stats);
    EXPECT_NE(stats->text.find("\"NumberofPlantsCut\":1.0"), std::string::npos);
}

// A child saves two grow rooms in turn as fast as it can and is killed at random moments; the
// files read back (after the next start's recovery) are always one room or the other.
TEST_F(GrowRoomTest, KilledWhileSavingLeavesTheOldOrTheNewRoom) {
    Room& r = build();
    std::vector<ShelfPot*> a{r.putPot(0, 0, 0), r.putPot(0, 1, 1), r.putPot(0, 2, 2),
                             r.putPot(2, 1, 3)};
    std::vector<ShelfPot*> b{r.putPot(1, 0, 3), r.putPot(3, 2, 1), r.putPot(3, 3, 0)};
    // A room is the pots its places hold; the other room's pots are taken off their places.
    auto hold = [](ShelfPot* p, bool held) {
        p->shelf->PotObject = held ? Ref<GameObject>(&p->gameObject()) : Ref<GameObject>();
    };
    auto show = [&](bool roomA) {
        for (auto* p : a) hold(p, roomA);
        for (auto* p : b) hold(p, !roomA);
    };
    GrowRoomStore* store = GrowRoomStore::Instance();
    show(true);
    store->GenerateDataInFiles();
    backgroundWriter().wait();  // the files are written off the main thread
    const auto roomA = shelfFiles(folder);
    show(false);
    store->GenerateDataInFiles();
    backgroundWriter().wait();  // the files are written off the main thread
    const auto roomB = shelfFiles(folder);
    ASSERT_EQ(roomA.size(), 2u);
    ASSERT_EQ(roomB.size(), 2u);
    ASSERT_NE(roomA, roomB);

    // The child commits through a store of its own; this process reads what it left as the
    // next start would, with the store opened afresh.
    const auto storeFile = folder / "prefs.db";
    setKvStore(nullptr);
    std::mt19937 rng(12345);
    log::setLevel(log::Level::Error);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setKvStore(KeyValueStore::open(storeFile));
            for (bool roomAShown = round % 2 == 0;; roomAShown = !roomAShown) {
                show(roomAShown);
                store->GenerateDataInFiles();
            }
        }
        usleep(200 + rng() % 6000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        setKvStore(KeyValueStore::open(storeFile));
        shelffiles::recover(4);
        const auto now = shelfFiles(folder);
        EXPECT_TRUE(now == roomA || now == roomB) << "round " << round;
        setKvStore(nullptr);
    }
    log::setLevel(log::Level::Info);
}

// The shelf files are written straight from the records; the text must stay the one the file
// store's document writer makes, for every kind of value a record holds.
TEST(ShelfRecordText, SameBytesAsTheDocumentWriter) {
    log::setLevel(log::Level::Off);  // the non-finite real is logged by both writers
    auto pot = [](float real, std::string time) {
        PotData d;
        d.PotType = 2;
        d.PositionNumber = 3;
        d.TotalActionOnPot = -1;
        d.SeedType = 7;
        d.SeedBlendValue = real;
        d.waterBottleAddedInPot = 2147483647;
        d.sliderValue = -real;
        d.isNutrientAdded = true;
        d.nutrientid = -1;
        d.GameExitTime = std::move(time);
        d.timeToPlantSeed = real * 3;
        d.timebeforeBooster = 0.1f;
        d.plantHarvestFromPot = 0;
        d.TotalPlantCost = 1e-7f;
        return d;
    };
    const std::vector<ShelfData> shelves{
        ShelfData{0, {}},
        ShelfData{3,
                  {pot(0.0f, "2027-01-01T00:00:00.000Z"), pot(-0.0f, "quote \" back \\ tab \t"),
                   pot(3.4e38f, "caf\xc3\xa9 \x01"), pot(100.0f, ""), pot(1.5f, "bad \xff byte"),
                   pot(std::numeric_limits<float>::quiet_NaN(), "nan"), pot(0.35f, "x")}},
    };
    for (const ShelfData& s : shelves)
        EXPECT_EQ(shelfFileText(s), JsonHelper::ToJson(std::vector<ShelfData>{s}));
    log::setLevel(log::Level::Info);
}
