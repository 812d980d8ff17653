/*
 * Keeps a folder of the page's file system in IndexedDB: loaded once at mounting, written back on
 * request. Both transfers finish after the C++ call has returned, so the mount parks its callback
 * until the script calls back in.
 */
#include "web/page_storage.h"

#include <emscripten.h>

#include <utility>

namespace canopy::web {
namespace {

std::function<void(bool)>& readyCallback() {
    static std::function<void(bool)> ready;
    return ready;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void canopy_data_folder_loaded(int restored) {
    // The slot is emptied before the call, so a callback runs at most once.
    if (auto ready = std::exchange(readyCallback(), nullptr)) ready(restored != 0);
}

void mountDataFolder(std::function<void(bool)> ready) {
    readyCallback() = std::move(ready);
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            try { FS.mkdir(folder); } catch (e) {}
            FS.mount(IDBFS, {}, folder);
            FS.syncfs(true, function(err) {
                // A failed load still calls back, with 0.
                if (err) console.error('cannot load the saved game: ' + err);
                Module['_canopy_data_folder_loaded'](err ? 0 : 1);
            });
        },
        kDataFolder);
}

}  // namespace canopy::web

namespace canopy {

void runRequestedPersist() {
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) console.error('cannot store the game: ' + err);
        });
    });
}

}  // namespace canopy
