#include "platform/web/persistent_folder.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "platform/log.h"
#include "platform/persist.h"
#include "platform/save_status.h"

extern "C" {
// persistent_folder.js
void canopy_web_mount_data(const char* path);
void canopy_web_copy_data();
}

namespace canopy::web {
namespace {

constexpr std::string_view kSaveWriter = "browser storage";

// Every request starts its copy at once (persistent_folder.js): the browser's storage runs them
// one after another, in the order they were made.
struct Copies {
    std::function<void(bool)> ready;
    int running = 0;
    bool failing = false;  // the last copy failed (logged once per run of failures)
    // What the mount found: the browser's storage missing or unreadable (None: it is there).
    SaveProblem storage = SaveProblem::None;
};

Copies& copies() {
    static Copies instance;
    return instance;
}

void startCopy() {
    ++copies().running;
    canopy_web_copy_data();
}

}  // namespace

void mountDataFolder(std::function<void(bool restored)> ready) {
    copies().ready = std::move(ready);
    canopy_web_mount_data(kDataFolder);
}

bool persistInProgress() {
    return copies().running > 0;
}

void reportStorageProblem() {
    if (copies().storage != SaveProblem::None) saveStatus().failed(kSaveWriter, copies().storage);
}

}  // namespace canopy::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void canopy_web_data_mounted(int result) {
    using namespace canopy;
    web::Copies& c = web::copies();
    if (result == 3) {
        log::error("the browser gives this page no storage: the game cannot be saved");
        c.storage = SaveProblem::ReadOnly;
    } else if (result != 1) {
        log::error("the browser storage cannot be read: the game may not be saved");
        c.storage = SaveProblem::WriteError;
    }
    setPersistHook(web::startCopy);
    if (auto ready = std::exchange(c.ready, nullptr)) ready(result == 1);
}

EMSCRIPTEN_KEEPALIVE void canopy_web_data_copied(int result) {
    using namespace canopy;
    web::Copies& c = web::copies();
    if (c.running > 0) --c.running;
    if (result == 1) {
        c.failing = false;
        c.storage = SaveProblem::None;
        saveStatus().succeeded(web::kSaveWriter);
    } else if (c.storage != SaveProblem::None) {
        saveStatus().failed(web::kSaveWriter, c.storage);  // logged once at the mount
    } else {
        if (!c.failing) log::error("the browser storage refused the data folder's files");
        c.failing = true;
        saveStatus().failed(web::kSaveWriter,
                            result == 2 ? SaveProblem::DiskFull : SaveProblem::WriteError);
    }
}
}
