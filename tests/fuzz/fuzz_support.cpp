/*
 * Silences the log before the first input, cuts inputs into parts, writes them as files and keeps
 * one game per process that is reloaded rather than restarted. A reload stores the progress, loads
 * the scene, runs the frames and saves the room, and returns only after the background writes end,
 * so no late write lands on the next input's files.
 */
#include "fuzz_support.h"

#include <fstream>

#include "growroom/GrowRoomStore.h"
#include "platform/background_writer.h"
#include "platform/engine.h"

namespace canopy::fuzz {

void writeFile(const std::filesystem::path& p, std::string_view content) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::vector<std::string_view> parts(std::string_view input, std::size_t count) {
    std::vector<std::string_view> out;
    // One slot stays free for the rest: with `count` 2, "a\n--\nb\n--\nc" gives "a" and
    // "b\n--\nc". Adding 1 on the left also keeps a `count` of 0 from wrapping.
    while (out.size() + 1 < count) {
        const auto cut = input.find("\n--\n");
        if (cut == std::string_view::npos) break;
        out.push_back(input.substr(0, cut));
        input.remove_prefix(cut + 4);
    }
    out.push_back(input);
    return out;
}

}  // namespace canopy::fuzz

// Every target starts quiet: they feed broken files on purpose, and every refusal logs a line.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    canopy::log::setSink([](canopy::log::Level, std::string_view) {});
    return 0;
}

namespace canopy::fuzz {

Game& Game::instance() {
    static Game game;
    return game;
}

Game::Game() : dataDir_(scratch() / "game") {
    std::filesystem::create_directories(dataDir_);
    GameHostOptions options;
    options.dataDir = dataDir_;
    options.scene = 2;
    host_ = std::make_unique<GameHost>(options);
    if (!host_->start()) std::abort();
}

void Game::startAndSave(int level, int frames) {
    kvStore().setInt("tuotorialComplete", 1);
    kvStore().setInt("currentLevel", level);
    host_->engine().loadSceneNow(2);
    for (int i = 0; i < frames; ++i) host_->frame(GameHost::kHeadlessDelta);
    if (GrowRoomStore* room = GrowRoomStore::Instance()) room->GenerateDataInFiles();
    backgroundWriter().wait();  // the save's files are written off the main thread
}

}  // namespace canopy::fuzz
