/*
 * Connects the persist hook to the page's storage script. Mounting keeps a call-back until the
 * script reports the folder mounted; the hook is then installed and the call-back run. Each hook
 * call asks for a copy, and the script's report of its result updates the save status and starts
 * any copy requested meanwhile.
 */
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

// One copy at a time (IDBFS walks the whole folder); a request during a copy runs once after it.
struct Copies {
    std::function<void(bool)> ready;
    bool running = false;
    bool again = false;
    bool failing = false;  // the last copy failed (logged once per run of failures)
};

Copies& copies() {
    static Copies instance;
    return instance;
}

void startCopy() {
    Copies& c = copies();
    if (c.running) {
        c.again = true;
        return;
    }
    // Set before the script is called, so a report arriving within that call is not overwritten.
    c.running = true;
    c.again = false;
    canopy_web_copy_data();
}

}  // namespace

void mountDataFolder(std::function<void(bool restored)> ready) {
    copies().ready = std::move(ready);
    canopy_web_mount_data(kDataFolder);
}

bool persistInProgress() {
    return copies().running;
}

}  // namespace canopy::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void canopy_web_data_mounted(int ok) {
    using namespace canopy;
    // Installed even when the mount failed, and before the call-back, so saves made while the game
    // starts are copied too.
    setPersistHook(web::startCopy);
    if (auto ready = std::exchange(web::copies().ready, nullptr)) ready(ok == 1);
}

EMSCRIPTEN_KEEPALIVE void canopy_web_data_copied(int result) {
    using namespace canopy;
    web::Copies& c = web::copies();
    c.running = false;
    if (result == 1) {
        c.failing = false;
        saveStatus().succeeded(web::kSaveWriter);
    } else {
        if (!c.failing) log::error("the browser storage refused the data folder's files");
        c.failing = true;
        saveStatus().failed(web::kSaveWriter,
                            result == 2 ? SaveProblem::DiskFull : SaveProblem::WriteError);
    }
    // Needs `running` cleared above; otherwise startCopy would only set `again` and return.
    if (c.again) web::startCopy();
}
}
