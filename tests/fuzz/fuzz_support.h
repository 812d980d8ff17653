#pragma once
// What the fuzz targets share: a scratch data folder of the process, whole-file writes, the
// input split into parts, quiet logs (LLVMFuzzerInitialize), and a running game over the scratch
// folder for the targets that feed saved files to the real start-up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileHandler.h"
#include "game/game_host.h"
#include "platform/kv_store.h"
#include "platform/log.h"

namespace canopy::fuzz {

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process under the temp folder, emptied on first use, removed at exit.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path d = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                                  ("canopy-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch(), ec);
        });
        return d;
    }();
    return dir;
}

// Empties `dir` (keeping the folder itself).
inline void clearFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(e.path(), ec);
}

void writeFile(const std::filesystem::path& p, std::string_view content);

// The input cut at every "\n--\n" into at most `count` parts (the last takes the rest).
std::vector<std::string_view> parts(std::string_view input, std::size_t count);

// The game over the scratch folder's "game" subfolder, started once on the gameplay scene.
// Each input is written into the data folder and the scene loaded again, as a start of the game
// would; then the grow room is saved, as leaving it would.
class Game {
  public:
    static Game& instance();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    GameHost& host() { return *host_; }
    // Stores a finished tutorial at `level` (so nothing is wiped), reloads the gameplay scene and
    // runs `frames` frames, then saves the grow room.
    void startAndSave(int level, int frames);

  private:
    Game();
    // At exit the game is not shut down: its quit would save the room through reflection tables
    // that static destruction has already taken down.
    ~Game() { (void)host_.release(); }
    std::filesystem::path dataDir_;
    std::unique_ptr<GameHost> host_;
};

}  // namespace canopy::fuzz
