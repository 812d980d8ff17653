#include "platform/persist.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/kv_store.h"
#include "unique_folder.h"

namespace canopy {
namespace {
namespace fs = std::filesystem;

class Persist : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = uniqueTestFolder("canopy-persist-");
        runRequestedPersist();  // whatever earlier tests left asking
    }
    void TearDown() override {
        setPersistHook(nullptr);
        fs::remove_all(folder);
    }

    void countCopies() {
        setPersistHook([this] { ++copies; });
    }

    fs::path folder;
    int copies = 0;
};

// The browser copies the data folder between commits, file by file: with the journal in memory
// the store's one file is the whole store at that moment, so a copy of it alone reopens intact.
TEST_F(Persist, WithTheJournalInMemoryTheStoreFileAloneHoldsEveryCommit) {
    auto store = KeyValueStore::open(folder / "prefs.db", KvJournal::Memory);
    ASSERT_TRUE(store);
    store->setInt("TotalCoins", 120);
    store->setFloat("PlayerXPos", 2.5f);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "prefs.db") << "a side file beside the store";

    fs::create_directories(folder / "copy");
    fs::copy_file(folder / "prefs.db", folder / "copy" / "prefs.db");
    auto copy = KeyValueStore::open(folder / "copy" / "prefs.db", KvJournal::Memory);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->recoveredFromUnreadable());
    EXPECT_EQ(copy->getInt("TotalCoins"), 120);
    EXPECT_EQ(copy->getFloat("PlayerXPos"), 2.5f);
}

// A frame's writes (store and files alike) cost one copy; nothing written, nothing copied.
TEST_F(Persist, CommittedWritesAskForOneCopyAndFailedOnesForNone) {
    countCopies();
    auto store = KeyValueStore::open(folder / "prefs.db");
    ASSERT_TRUE(store);
    runRequestedPersist();
    copies = 0;

    store->setInt("TotalCoins", 1);
    store->deleteKey("TotalCoins");
    ASSERT_TRUE(files::writeAtomic(folder / "PotNumber1", "{}"));
    ASSERT_TRUE(files::remove(folder / "PotNumber1"));
    runRequestedPersist();
    runRequestedPersist();
    EXPECT_EQ(copies, 1);

    // A file where a folder should be: the write fails for any user, root included.
    ASSERT_TRUE(files::writeAtomic(folder / "plain", "x"));
    runRequestedPersist();
    ASSERT_FALSE(files::writeAtomic(folder / "plain" / "inside", "x"));
    EXPECT_TRUE(files::remove(folder / "never-written"));
    runRequestedPersist();
    EXPECT_EQ(copies, 2);
}

// Writes before the front end installs its hook (the store opened at start) are not forgotten.
TEST_F(Persist, ARequestWaitsForTheHook) {
    requestPersist();
    runRequestedPersist();
    countCopies();
    runRequestedPersist();
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace canopy
