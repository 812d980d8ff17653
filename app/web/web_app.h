#pragma once
// The browser page's client: a WebGL 2 context on the page's canvas, the game host, the world
// and UI renderers the desktop client draws with, touch, mouse and keyboard through html5.h,
// and OpenAL sound. The page's frame callback (requestAnimationFrame) drives frame().
#include <emscripten/html5.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "common/touch_router.h"
#include "game/game_host.h"
#include "gl/resolution_governor.h"
#include "platform/render/render_model.h"
#include "web/web_settings.h"

namespace canopy::desktop {
class WorldRenderer;
class UiRenderer;
}  // namespace canopy::desktop

namespace canopy::web {

class OpenAlAudio;

struct WebOptions {
    GameHostOptions host;
    std::string canvas = "#canvas";
    std::filesystem::path fontFile;
    // The drawable is the canvas's CSS size times the device pixel ratio, the ratio held to
    // this at most: a phone's 3x screen would cost more than twice the pixels of 2x for little.
    double maxPixelRatio = 2;
};

class WebApp {
  public:
    explicit WebApp(WebOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Opens the GL context, starts the game and the sound, hooks up the page's events. False
    // (with one error line) when the browser has no WebGL 2 or the game cannot start.
    bool start();
    // One frame of the page, at the page's own pace.
    void frame();
    GameHost* host() { return host_.get(); }
    // The page's sound back end, null when the browser gave it no audio.
    const OpenAlAudio* audio() const { return audio_; }
    // The drawable pixels per CSS pixel, for the page's own coordinates.
    double pixelRatio() const { return pixelRatio_; }
    int drawableHeight() const { return drawableHeight_; }
    // A point of the game's screen (drawable pixels from the bottom left) in the page's CSS
    // pixels from its top left, the canvas's quarter turn included.
    Vec2 toPage(Vec2 screen) const;
    // Page hidden (another tab, the phone's home screen) or shown again: the game pauses as an
    // app sent to the background does, and its save is made durable.
    void pageHidden();
    void pageShown();
    // The settings screen on the page: opened by the game's SETTINGS buttons; every change the
    // player makes there comes back through settingsChanged, applied at once and stored.
    void openSettings();
    void settingsChanged(const WebSettings& changed);
    void settingsClosed() { settingsOpen_ = false; }

  private:
    void updateScreenSize();
    void render();
    void drawOverlay();
    void beforeFrame(float delta);
    void applySettings();
    // The browser's game pads (standard mapping): sticks walk and look, A interacts, B or Start
    // is Esc.
    void readGamePads(float delta, Vec2& walk, Vec2& look, bool& interact);
    bool wantsPointerLock(Vec2 at);
    void endGame();
    // The page's CSS pixels (clientX, clientY) to the game's screen points.
    Vec2 toScreen(double pageX, double pageY) const;

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static const char* onBeforeUnload(int type, const void* e, void* self);
    static EM_BOOL onBlur(int type, const EmscriptenFocusEvent* e, void* self);
    static EM_BOOL onPointerLock(int type, const EmscriptenPointerlockChangeEvent* e, void* self);

    WebOptions options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool imgui_ = false;
    std::unique_ptr<GameHost> host_;
    OpenAlAudio* audio_ = nullptr;  // owned by the audio back end slot
    std::unique_ptr<TouchRouter> touch_;
    std::unique_ptr<desktop::WorldRenderer> world_;
    std::unique_ptr<desktop::UiRenderer> ui_;
    render::RenderModel model_;
    std::set<std::string> keysHeld_;
    bool softwareGl_ = false;
    bool hidden_ = false;
    bool ended_ = false;
    desktop::ResolutionGovernor governor_;
    double lastFrame_ = 0;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    double pixelRatio_ = 1;
    WebSettings settings_;
    bool settingsOpen_ = false;
    bool pointerLocked_ = false;  // the mouse looks around (a laptop's), the left button interacts
    bool lockedInteract_ = false;
    bool padEscapeHeld_ = false;
    bool gamePadsReadable_ = false;
    bool drawn_ = false;    // the first frame is on the screen
    bool turned_ = false;   // the canvas laid a quarter turn over an upright page
    double pageWidth_ = 1;  // the page's own CSS width
    double shapeKey_ = -1;  // the page's size and ratio as last fitted
};

}  // namespace canopy::web
