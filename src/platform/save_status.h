#pragma once
// Whether the player's progress reaches the disk. The writers of progress (the key-value store,
// the game's files) report every write under their own name; a problem stands while the last
// write of some writer failed, and goes with that writer's next successful write. The HUD shows
// it to the player; the game goes on either way. Writers may report from any thread (the room's
// files are written by the background writer).
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace canopy {

enum class SaveProblem { None, DiskFull, ReadOnly, WriteError };

// What an errno of a failed write means for the player.
SaveProblem saveProblemOfErrno(int err);

class SaveStatus {
  public:
    void failed(std::string_view writer, SaveProblem why);
    void succeeded(std::string_view writer);
    // The problem of the first writer (by name) whose last write failed; None when all are fine.
    SaveProblem problem() const;
    // Counts every change of problem(), so a display can redraw only when it moves.
    std::uint64_t version() const;
    void reset();

  private:
    SaveProblem problemLocked() const;
    void changed(SaveProblem before);

    mutable std::mutex mutex_;
    std::map<std::string, SaveProblem, std::less<>> failing_;
    std::uint64_t version_ = 0;
};

// The one status of the process; the front end resets it when a game starts.
SaveStatus& saveStatus();

}  // namespace canopy
