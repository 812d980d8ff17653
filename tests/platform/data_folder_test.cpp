// The data folder's lock (one game at a time on a folder) and the numbered copies of files the
// game kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/kept_aside.h"
#include "unique_folder.h"

namespace canopy {
namespace {
namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { folder = uniqueTestFolder("canopy-data-folder-"); }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// flock locks belong to an open file, so a second take in the same process is refused just as a
// second process is; the lock goes with its holder.
TEST_F(DataFolderTest, TheFolderIsHeldByOneHolderAtATime) {
    {
        DataFolderLock first = DataFolderLock::take(folder);
        ASSERT_TRUE(first.held()) << first.reason();
        EXPECT_TRUE(fs::exists(folder / DataFolderLock::kFileName));
        const DataFolderLock second = DataFolderLock::take(folder);
        EXPECT_EQ(second.outcome(), DataFolderLock::Outcome::InUse);
        EXPECT_NE(second.reason().find("held by another process"), std::string::npos);
        DataFolderLock moved = std::move(first);  // a move keeps the lock
        EXPECT_EQ(DataFolderLock::take(folder).outcome(), DataFolderLock::Outcome::InUse);
    }
    EXPECT_TRUE(DataFolderLock::take(folder).held());
    EXPECT_EQ(DataFolderLock::take(folder / "missing").outcome(),
              DataFolderLock::Outcome::Unwritable);
}

// Copies are numbered after the highest one there, so none is ever replaced (a gap left by a
// person deleting one is not filled); a text already kept is not kept twice; every new copy is
// noted once for the HUD.
TEST_F(DataFolderTest, CopiesAreNumberedNeverReplacedAndNotedOnce) {
    keptaside::markTold();
    const fs::path file = folder / "PotNumber0";
    const fs::path first = keptaside::keepText(file, "bad", "one");
    EXPECT_EQ(first, folder / "PotNumber0.bad-1");
    std::ofstream(folder / "PotNumber0.bad-7") << "kept by an older run";
    std::ofstream(folder / "PotNumber0.bad-x") << "not a number";
    const fs::path second = keptaside::keepText(file, "bad", "two");
    EXPECT_EQ(second, folder / "PotNumber0.bad-8");
    EXPECT_EQ(keptaside::keepText(file, "bad", "one"), first);  // the same text: no new copy
    EXPECT_EQ(files::read(first), "one");
    EXPECT_EQ(files::read(second), "two");
    EXPECT_EQ(files::read(folder / "PotNumber0.bad-7"), "kept by an older run");
    EXPECT_EQ(keptaside::nextNumbered(folder / "PotNumber1", "bad"), folder / "PotNumber1.bad-1");

    EXPECT_EQ(keptaside::untold(), (std::vector<fs::path>{first, second}));
    const auto version = keptaside::version();
    keptaside::markTold();
    EXPECT_TRUE(keptaside::untold().empty());
    EXPECT_EQ(keptaside::version(), version);
}

}  // namespace
}  // namespace canopy
