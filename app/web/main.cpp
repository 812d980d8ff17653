// canopy-web: the browser page's game. The page (index.html) loads this with the content
// preloaded under /content; the saved game lives in /data on the browser's storage.
#include <emscripten.h>

#include <memory>

#include "platform/log.h"
#include "platform/web/persistent_folder.h"
#include "web/web_app.h"

namespace {

std::unique_ptr<canopy::web::WebApp>& app() {
    static std::unique_ptr<canopy::web::WebApp> instance;
    return instance;
}

EM_JS(void, reportStartFailed, (), {
    if (Module['onStartFailed']) Module['onStartFailed']();
});

void frame(void*) {
    app()->frame();
}

void startGame() {
    canopy::web::WebOptions options;
    options.host.dataDir = canopy::web::kDataFolder;
    options.host.contentDir = canopy::web::kContentFolder;
    options.host.headless = false;
    options.host.adProvider = "house";
    options.fontFile = "/fonts/DejaVuSans-Bold.ttf";
    app() = std::make_unique<canopy::web::WebApp>(std::move(options));
    if (!app()->start()) {
        reportStartFailed();
        return;
    }
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
}

}  // namespace

canopy::web::WebApp* canopyWebApp() {
    return app().get();
}

int main() {
    // The store opens only once the browser has handed back what an earlier visit saved.
    canopy::web::mountDataFolder([](bool) { startGame(); });
    return 0;
}
