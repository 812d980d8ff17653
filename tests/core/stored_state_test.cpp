#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/FileHandler.h"
#include "core/PlantExtractInfo.h"
#include "platform/files.h"
#include "platform/kv_store.h"

using namespace canopy;
namespace fs = std::filesystem;

namespace {

class StoredState : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name and the process id keep runs at the same time apart. A folder left by a
        // run that died with the same id is cleared first.
        folder = fs::temp_directory_path() /
                 (std::string("canopy-stored-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        FileHandler::SetDataFolder(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string fileText(const char* name) {
        // The marker makes a missing file differ from an empty one in a comparison, without
        // failing the read itself.
        return files::read(folder / name).value_or("<missing>");
    }

    fs::path folder;
};

}  // namespace

TEST_F(StoredState, ValuesSurviveReopeningAndDeleteAllClearsEverything) {
    {
        // The block closes this store, so the second open has to get its values from the file.
        auto store = KeyValueStore::open(folder / "prefs.db");
        ASSERT_TRUE(store);
        store->setInt("TotalCoins", -25);
        store->setFloat("PlayerXPos", 2.64f);
        store->setInt("TotalCoins", 120);  // a write replaces
    }
    auto store = KeyValueStore::open(folder / "prefs.db");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("TotalCoins", 0), 120);
    // Compared exactly: the float has to come back as the same single-precision value, not just a
    // close one.
    EXPECT_EQ(store->getFloat("PlayerXPos", 0), 2.64f);
    EXPECT_EQ(store->getInt("missing", 404), 404);
    EXPECT_TRUE(store->hasKey("PlayerXPos"));
    EXPECT_FALSE(store->hasKey("missing"));
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("TotalCoins"));
    EXPECT_EQ(store->getInt("TotalCoins", 7), 7);
}

// A reader that keeps what it read re-reads only when the revision moved: every change of a value
// moves it, a write of the same value does not.
TEST_F(StoredState, TheRevisionMovesWithEveryChangeOfAValueAndOnlyThen) {
    auto store = KeyValueStore::open(folder / "prefs.db");
    ASSERT_TRUE(store);
    std::uint64_t last = store->revision();
    auto moved = [&] {
        const bool m = store->revision() != last;
        last = store->revision();
        return m;
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        bool moves;
    };
    const Step steps[] = {
        {"a new key", [&] { store->setInt("TotalCoins", 5); }, true},
        {"the same value", [&] { store->setInt("TotalCoins", 5); }, false},
        {"another value", [&] { store->setInt("TotalCoins", 6); }, true},
        {"the same number as a real", [&] { store->setFloat("TotalCoins", 6.0f); }, true},
        {"the same real", [&] { store->setFloat("TotalCoins", 6.0f); }, false},
        {"a missing key removed", [&] { store->deleteKey("missing"); }, false},
        {"a key removed", [&] { store->deleteKey("TotalCoins"); }, true},
        {"an empty store cleared", [&] { store->deleteAll(); }, false},
        {"a file text", [&] { store->setFileText("PotNumber0", "{}"); }, false},
    };
    for (const auto& step : steps) {
        step.run();
        EXPECT_EQ(moved(), step.moves) << step.what;
    }
    store->setInt("TotalGold", 1);
    moved();
    store->deleteAll();
    EXPECT_TRUE(moved()) << "a store cleared";
}

TEST_F(StoredState, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    const fs::path db = folder / "prefs.db";
    // The child kills itself before it could return into the test framework, so only the parent
    // goes on to the checks.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = KeyValueStore::open(db);
        // Nothing runs in the child after this call that could flush, so the write must have left
        // the process by the time it returns. This covers a killed process, not a power cut.
        store->setInt("TotalGold", 42);
        ::kill(::getpid(), SIGKILL);  // no destructor, no close
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the child ended by a signal. Reaching the _exit call would count as a normal
    // exit and fail here.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = KeyValueStore::open(db);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("TotalGold", 0), 42);
}

// Values and file texts written between begin() and commit() are one transaction: a kill before
// the commit leaves none of them, one after it all; the cache reads the new values at once.
TEST_F(StoredState, ATransactionOfValuesAndFileTextsCommitsWholeOrNotAtAll) {
    const fs::path db = folder / "prefs.db";
    {
        auto store = KeyValueStore::open(db);
        store->setInt("TotalPot0", 2);
    }
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after the commit" : "killed before the commit");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = KeyValueStore::open(db);
            store->begin();
            store->begin();  // an inner pair joins the outer one
            store->setInt("TotalPot0", 1);
            store->setFileText("PotNumber0", "{\"Items\":[]}");
            const bool inner = store->commit() && store->inTransaction();
            const bool seen = store->getInt("TotalPot0", 0) == 1 && store->fileRow("PotNumber0");
            if (commit && !store->commit()) ::_exit(3);
            if (!inner || !seen) ::_exit(4);
            ::kill(::getpid(), SIGKILL);  // no destructor, no close
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);
        auto store = KeyValueStore::open(db);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("TotalPot0", 0), commit ? 1 : 2);
        const KeyValueStore::FileRow* row = store->fileRow("PotNumber0");
        ASSERT_EQ(row != nullptr, commit);
        if (row) {
            EXPECT_FALSE(row->removed);
            EXPECT_EQ(row->text, "{\"Items\":[]}");
        }
    }
    // A file committed as removed reads so after reopening; file rows are not values.
    {
        auto store = KeyValueStore::open(db);
        store->setFileRemoved("PotNumber0");
        EXPECT_TRUE(store->syncCommitted());
    }
    auto store = KeyValueStore::open(db);
    ASSERT_TRUE(store->fileRow("PotNumber0"));
    EXPECT_TRUE(store->fileRow("PotNumber0")->removed);
    EXPECT_EQ(store->all().size(), 1u);
    store->deleteAll();
    EXPECT_TRUE(store->fileRow("PotNumber0"));
}

TEST_F(StoredState, AnUnreadableStoreIsMovedAsideNotSilentlyEmptied) {
    const fs::path db = folder / "prefs.db";
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // store opens it.
    std::ofstream(db) << "this is not a database, but somebody's progress";
    auto store = KeyValueStore::open(db);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->recoveredFromUnreadable());
    EXPECT_TRUE(fs::exists(store->unreadableCopy()));
    // The new store that takes the old one's place must be usable straight away.
    store->setInt("TotalCoins", 1);
    EXPECT_EQ(store->getInt("TotalCoins", 0), 1);
}

// SQLite gives the journal files ("-wal", "-shm") the store file's mode. A store that was once
// read-only must not stay unwritable through them once it is writable again; while it is
// read-only it is refused whole rather than opened for reading only. Run as an ordinary user
// (root writes whatever the modes say): a child process, which drops to "nobody" under root.
TEST_F(StoredState, AStoreMadeWritableAgainCanBeWrittenThroughItsOldJournalFiles) {
    const fs::path db = folder / "prefs.db";
    {
        auto store = KeyValueStore::open(db);
        ASSERT_TRUE(store);
        store->setInt("TotalCoins", 5);
    }
    auto sideFile = [&](const char* suffix, std::size_t size) {
        fs::path p = db;
        p += suffix;
        std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
        fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        return p;
    };
    // As a store opened read-only leaves them: empty journal, zeroed index, both read-only.
    const fs::path wal = sideFile("-wal", 0), shm = sideFile("-shm", 32768);
    fs::permissions(db, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        for (const fs::path& p : {folder, db, wal, shm})
            ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0) << p;
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (asRoot && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        if (KeyValueStore::open(db)) ::_exit(11);  // read-only: refused, not opened for reading
        ::chmod(db.c_str(), 0644);
        {
            auto store = KeyValueStore::open(db);
            if (!store) ::_exit(12);
            store->setInt("TotalGold", 7);
        }
        auto again = KeyValueStore::open(db);
        if (!again || again->getInt("TotalCoins", 0) != 5) ::_exit(13);
        if (again->getInt("TotalGold", 0) != 7) ::_exit(14);  // the write went through
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 cannot drop to nobody, 11 a read-only store opened, "
                                         "12 cannot open once writable, 13 values lost, "
                                         "14 the write did not last";
}

TEST_F(StoredState, RecordListsInTheWrapperFormat) {
    // Never written: an empty list, not an error.
    EXPECT_TRUE(FileHandler::ReadListFromJSON<PlantExtractInfo>("PlantExtractInfo").empty());

    ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<PlantExtractInfo>{}, "PlantExtractInfo"));
    EXPECT_EQ(fileText("PlantExtractInfo"), R"({"Items":[]})");
    EXPECT_TRUE(FileHandler::ReadListFromJSON<PlantExtractInfo>("PlantExtractInfo").empty());

    // Two records on one line, members by field name; saving again keeps only the second content.
    ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<PlantExtractInfo>{{1, 2.5f}, {3, 0.1f}},
                                        "PlantExtractInfo"));
    ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<PlantExtractInfo>{{2, 3.0f}, {0, 0.1f}},
                                        "PlantExtractInfo"));
    // Whole numbers keep their ".0", and 0.1f is written as 0.1 without the extra digits it would
    // show as a double.
    EXPECT_EQ(
        fileText("PlantExtractInfo"),
        R"({"Items":[{"NumberofPlantsCut":2.0,"avrgCost":3.0},{"NumberofPlantsCut":0.0,"avrgCost":0.1}]})");
    const auto back = FileHandler::ReadListFromJSON<PlantExtractInfo>("PlantExtractInfo");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].avrgCost, 0.1f);  // the same single-precision value
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // file's first three bytes.
    EXPECT_EQ(fileText("PlantExtractInfo").rfind("\xEF\xBB\xBF", 0),
              std::string::npos);  // no byte-order mark
}

TEST_F(StoredState, TextsThatAreNotAWrapperReadAsEmptyAndAreKeptAside) {
    const std::vector<std::string> texts = {"{}", "[1,2]", "{\"Items\":3}",
                                            "{\"Items\":[{\"NumberofPlantsCut\":1", "garbage"};
    // Each bad text has a copy of its own: a later one never replaces an earlier one.
    int kept = 0;
    for (const std::string& text : texts) {
        std::ofstream(folder / "PlantExtractInfo", std::ios::binary | std::ios::trunc) << text;
        EXPECT_TRUE(FileHandler::ReadListFromJSON<PlantExtractInfo>("PlantExtractInfo").empty())
            << text;
        if (text != "{}") ++kept;
    }
    ASSERT_EQ(kept, 4);
    for (int n = 1; n <= kept; ++n)
        EXPECT_EQ(fileText(("PlantExtractInfo.bad-" + std::to_string(n)).c_str()), texts[n])
            << "kept aside";
    EXPECT_FALSE(fs::exists(folder / "PlantExtractInfo.bad-5"));
}

TEST_F(StoredState, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<PlantExtractInfo>{{1, 1}}, "PlantExtractInfo"));
    const std::string before = fileText("PlantExtractInfo");
    // A folder where the file's temporary cannot be created: the old content stays.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool wrote =
        FileHandler::SaveToJSON(std::vector<PlantExtractInfo>{{9, 9}}, "PlantExtractInfo");
    // Restored before anything can leave the test early, since TearDown could not delete the
    // folder's contents otherwise. For the same reason the result is kept in a variable and
    // checked later.
    fs::permissions(folder, fs::perms::owner_all);
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    EXPECT_FALSE(wrote);
    EXPECT_EQ(fileText("PlantExtractInfo"), before);
}
