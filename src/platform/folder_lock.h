#pragma once
// One game at a time on a data folder. Two running on the same folder would each write its own
// balances and room over the other's, and the one that quits last wins; so the first takes the
// folder's lock file and holds it until it ends, and a second one is refused before it writes
// anything. The lock goes with the process however it ends (the system drops it on a kill).
// Natively the lock is flock(2) on the lock file (folder_lock_flock.cpp); in the browser each tab
// has its own folder and the lock is not taken (web/folder_lock_none.cpp).
#include <filesystem>
#include <string>
#include <utility>

namespace canopy {

class DataFolderLock {
  public:
    enum class Outcome {
        Held,        // this process has the folder
        InUse,       // another process has it
        Unwritable,  // the lock file can be neither made nor opened: the folder is read-only
    };
    // The lock file in the data folder; it holds nothing and stays between runs.
    static constexpr const char* kFileName = "canopy.lock";

    // Takes the lock of `folder` without waiting (the folder must exist). Creates the lock file
    // when it is missing; a folder held by another process is left exactly as it was.
    static DataFolderLock take(const std::filesystem::path& folder);

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    // Why the lock was not taken, for the log; empty when held.
    const std::string& reason() const { return reason_; }

  private:
    DataFolderLock(Outcome outcome, int fd, std::string reason)
        : outcome_(outcome), fd_(fd), reason_(std::move(reason)) {}

    Outcome outcome_ = Outcome::Unwritable;
    int fd_ = -1;
    std::string reason_ = "not taken";
};

}  // namespace canopy
