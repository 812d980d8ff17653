// What the page's script (and the browser smoke test) may ask the running game: the scene
// shown, the drawable's size, where an on-screen element is in the page's CSS pixels, where an
// object stands in the world and which way it faces, the stored values, the sound's shared gain.
// Read-only.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/web/persistent_folder.h"
#include "web/openal_audio.h"
#include "web/web_app.h"

canopy::web::WebApp* canopyWebApp();

namespace {

std::string answer(const std::string& question) {
    canopy::web::WebApp* app = canopyWebApp();
    if (!app || !app->host() || !app->host()->started()) return "";
    canopy::Engine& engine = app->host()->engine();
    std::ostringstream out;
    if (question == "scene") {
        out << engine.activeSceneIndex();
    } else if (question == "screen") {
        // The drawable in pixels and the pixels per CSS pixel.
        out << canopy::device().screenWidth << " " << canopy::device().screenHeight << " "
            << app->pixelRatio();
    } else if (question.starts_with("rect ")) {
        // The element's centre, when it is on the screen and active.
        canopy::GameObject* o = engine.find(question.substr(5));
        auto* rt = o && !o->isDestroying() ? o->getComponent<canopy::RectTransform>() : nullptr;
        if (rt && o->activeInHierarchy()) {
            const canopy::Vec2 c = app->toPage(rt->screenRect().center());
            out << c.x << " " << c.y;
        }
    } else if (question.starts_with("pose ")) {
        // World position and Euler angles in degrees.
        canopy::GameObject* o = engine.find(question.substr(5));
        if (o && !o->isDestroying()) {
            const canopy::Vec3 p = o->transform().position();
            const canopy::Vec3 r = o->transform().eulerAngles();
            out << p.x << " " << p.y << " " << p.z << " " << r.x << " " << r.y << " " << r.z;
        }
    } else if (question == "sound") {
        // The shared gain and the loudest the sounding voices can add up to under it.
        if (const canopy::web::OpenAlAudio* audio = app->audio())
            out << audio->sharedGain() << " " << audio->mixPeak();
    } else if (question == "targets") {
        // Every button the player can press now and the joystick: path, then the page's CSS box
        // (left top width height).
        std::vector<canopy::GameObject*> shown;
        for (canopy::Button* b : engine.findObjectsOfType<canopy::Button>())
            if (b->isActiveAndEnabled() && b->isInteractable()) shown.push_back(&b->gameObject());
        if (canopy::GameObject* stick = engine.find("Canvas/Joystick");
            stick && stick->activeInHierarchy())
            shown.push_back(stick);
        for (canopy::GameObject* o : shown) {
            auto* rt = o->getComponent<canopy::RectTransform>();
            if (!rt) continue;
            const canopy::Rect r = rt->screenRect();
            const canopy::Vec2 a = app->toPage(r.min()), b = app->toPage(r.max());
            out << o->path() << " " << std::min(a.x, b.x) << " " << std::min(a.y, b.y) << " "
                << std::abs(b.x - a.x) << " " << std::abs(b.y - a.y) << "\n";
        }
    } else if (question == "persist") {
        // Whether a copy of the data folder into the browser's storage is under way.
        out << (canopy::web::persistInProgress() ? "busy" : "idle");
    } else if (question == "files") {
        // Every file of the data folder with an FNV-1a hash of its bytes, to hold against the
        // browser storage's copy.
        std::error_code ec;
        for (const auto& f :
             std::filesystem::recursive_directory_iterator(canopy::web::kDataFolder, ec)) {
            if (!f.is_regular_file()) continue;
            const auto bytes = canopy::files::read(f.path());
            std::uint32_t h = 2166136261u;
            for (unsigned char c : bytes.value_or("")) h = (h ^ c) * 16777619u;
            out << f.path().string() << " " << h << "\n";
        }
    } else if (question == "notice") {
        // The can't-save notice's text, empty when none is shown.
        for (const char* path :
             {"Canvas/SaveNotice/Panel/Message", "MenuCanvas/SaveNotice/Panel/Message"})
            if (canopy::GameObject* o = engine.find(path); o && o->activeInHierarchy())
                if (auto* text = o->getComponent<canopy::Text>()) out << text->text;
    } else if (question == "stored") {
        for (const auto& e : canopy::kvStore().all()) {
            out << e.key << "=";
            if (e.isFloat)
                out << e.f;
            else
                out << e.i;
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* canopy_query(const char* question) {
    static std::string last;
    last = answer(question ? question : "");
    return last.c_str();
}
