#pragma once
// The grow-room store: saves every pot to the "PotNumber" + shelf files when the game is paused,
// quit or leaves the scene, and rebuilds the pots at start with catch-up growth for the time
// away. Before the tutorial is complete it starts every visit from nothing.
#include <set>
#include <string>
#include <vector>

#include "core/GrowRoomRecords.h"
#include "core/StoredKeys.h"
#include "platform/coro.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"
#include "platform/task.h"

namespace canopy {

class ShelfPot;
class KeyValueStore;

class GrowRoomStore : public Singleton<GrowRoomStore> {
  public:
    std::string path{storedFiles::PotNumberPrefix};
    std::vector<ShelfData> shelfData;   // being written
    ShelfData shelf;                    // being built
    PotData pdata;                      // being built
    std::vector<ShelfData> shelfData1;  // read back

    void GenerateDataInFiles();
    void GenerateRandomData(ShelfPot& Pot);
    void Write(const std::string& completePath, ShelfPot& intre);
    void deleteAllPlantsData();
    void read();
    std::vector<ShelfData> Read(const std::string& completePath);
    bool SavedFileExists(const std::string& CompletePath);
    // True (logged, the file moved aside as ".bad") for a file far larger than a room holds.
    static bool refuseOversized(const std::string& file);
    void RecoverData(const std::vector<std::vector<ShelfData>>& PlantsData);
    Task OffBottle(Ref<GameObject> Pot1, float x, float waterSlider, int nutrientAddedtype,
                   std::string GameExittime, float time, float timebeforeBooster);

    // Run once at start-up, before any scene and before anything writes to the store. A store
    // holding no keys beside shelf files is not a first run: the earlier game's store was lost
    // (an empty or unreadable file). Its shelf files are moved aside with one log line, so the
    // first-run wipe cannot delete them.
    static void keepRoomOfLostStore(const KeyValueStore& store);

    // The shelves the files cover: one count for writing, removing and reading.
    static int shelfCount();
    // The record of one pot as it would be saved at `now` (seconds since the epoch).
    static PotData dataOf(const ShelfPot& pot, double now);
    // Writes the given shelves (null: every shelf) as the room holds them now into the commit
    // under way (growroom/RoomCommit.h): a shelf whose text is unchanged is not written, one
    // with no pots loses its file.
    static void stageShelves(const std::set<int>* shelves);

    static void describe(Fields<GrowRoomStore>& f);

  protected:
    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

  private:
    static std::vector<ShelfPot*> potsOnShelves();
    bool restorePot(const ShelfData& shelfRecord, const PotData& d);
    // Keeps a copy of each shelf file some record of which was not restored: the next save
    // writes the room as it is, without them.
    void keepFilesOfUnplacedRecords();

    std::set<int> unplacedShelves_;  // shelves of the files read with records not restored
};

}  // namespace canopy
