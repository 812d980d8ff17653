#include "web/web_app.h"

#include <backends/imgui_impl_opengl3.h>
#include <emscripten.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/stick_overlay.h"
#include "common/view_camera.h"
#include "gl/gl.h"
#include "gl/ui_renderer.h"
#include "gl/world_renderer.h"
#include "platform/ads/ad_provider.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/front_end.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/persist.h"
#include "platform/render/material_file.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/web/persistent_folder.h"
#include "platform/world/camera.h"
#include "platform/world/look_area.h"
#include "web/openal_audio.h"

namespace canopy::web {
namespace {

constexpr int kMousePointer = 0;
constexpr const char* kInteract = "Interact";

// Whether WebGL runs on a software rasteriser, where the browser tells (it may keep the GPU's
// name to itself). Asked of a canvas of its own: the page's canvas keeps the first context made
// on it, and that one must already be made without smoothing when the pixels are software's.
EM_JS(int, rendererIsSoftware, (), {
    var gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return / SwiftShader | llvmpipe | softpipe | Software /.test(name) ? 1 : 0;
});

// The page's shape: its CSS size and pixel ratio. Upright (taller than wide) the canvas is laid
// a quarter turn clockwise over the page, so the game keeps its sideways screen and a phone held
// sideways with its rotation locked plays as it does turned; the game reads the canvas's own
// width and height. Returns 1 when turned.
EM_JS(int, fitCanvasToPage, (double* width, double* height, double* ratio), {
    var w = Math.max(1, window.innerWidth);
    var h = Math.max(1, window.innerHeight);
    var canvas = Module["canvas"];
    var turned = h > w;
    var style = canvas.style;
    style.width = (turned ? h : w) + "px";
    style.height = (turned ? w : h) + "px";
    style.transformOrigin = "0 0";
    style.transform = turned ? "translate(" + w + "px, 0) rotate(90deg)" : "";
    // The page's own screens (settings) lie over the game the same way.
    var overlay = document.getElementById("overlay");
    if (overlay) {
        overlay.style.width = style.width;
        overlay.style.height = style.height;
        overlay.style.transformOrigin = style.transformOrigin;
        overlay.style.transform = style.transform;
    }
    HEAPF64[width >> 3] = turned ? h : w;
    HEAPF64[height >> 3] = turned ? w : h;
    HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
    document.documentElement.classList.toggle("turned", turned);
    return turned ? 1 : 0;
});

// What fitCanvasToPage reads, to see a change of shape or pixel ratio on any frame.
EM_JS(double, pageShapeKey, (), {
    return window.innerWidth * 100000 + window.innerHeight + (window.devicePixelRatio || 1) / 16;
});

// pagehide has no html5.h call: the page tells the game through its exported hook.
EM_JS(void, listenForPageHide, (), {
    window.addEventListener(
        'pagehide', function() { Module['_canopy_page_hidden'](); });
});

// A link in a new tab of the browser (the game checked it before), while the player's tap still
// counts as one; 0 when the browser refused (a pop-up blocker).
EM_JS(int, openInNewTab, (const char* url), {
    var tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

EM_JS(void, showSettings, (double music, double effects, double ui, double look, int invert), {
    if (Module["showSettings"]) Module["showSettings"](music, effects, ui, look, invert != 0);
});

EM_JS(void, hideSettings, (), {
    if (Module["hideSettings"]) Module["hideSettings"]();
});

// Whether the page may read game pads: a frame whose policy forbids them throws on asking.
EM_JS(int, gamePadsReadable, (), {
    try {
        return navigator.getGamepads ? (navigator.getGamepads(), 1) : 0;
    } catch (e) {
        return 0;
    }
});

// When the first frame was drawn, in the page's own clock (performance.now()).
EM_JS(void, markFirstFrame, (), {
    if (!Module["firstFrameAt"]) Module["firstFrameAt"] = performance.now();
});

EM_JS(void, showEnded, (), {
    if (Module['onGameEnded']) Module['onGameEnded']();
});

WebApp* current = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void canopy_page_hidden() {
    if (current) current->pageHidden();
}

// The page's settings screen: a change, and the screen closed.
extern "C" EMSCRIPTEN_KEEPALIVE void canopy_settings_changed(double music, double effects,
                                                             double ui, double look, int invert) {
    if (!current) return;
    WebSettings s;
    s.musicVolume = static_cast<float>(music);
    s.effectsVolume = static_cast<float>(effects);
    s.uiScale = static_cast<float>(ui);
    s.lookSensitivity = static_cast<float>(look);
    s.invertLook = invert != 0;
    current->settingsChanged(s);
}

extern "C" EMSCRIPTEN_KEEPALIVE void canopy_settings_closed() {
    if (current) current->settingsClosed();
}

WebApp::WebApp(WebOptions options) : options_(std::move(options)) {}

WebApp::~WebApp() {
    current = nullptr;
    setSettingsScreen(nullptr);
    links::setLinkHandler(nullptr);
    endGame();
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    ui_.reset();
    world_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebApp::start() {
    // Smoothed edges on graphics hardware; a software rasteriser pays four times over for them,
    // and draws the world at a lower resolution, scaled up into a plain drawable.
    softwareGl_ = rendererIsSoftware() != 0;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = !softwareGl_;
    context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    if (context_ <= 0) {
        log::error("this browser cannot draw the game: no WebGL 2");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    updateScreenSize();

    // Sound is optional; it is in place before the first scene wakes.
    if (auto audio = OpenAlAudio::open(*options_.host.contentDir / "audio")) {
        audio_ = audio.get();
        setAudioBackend(std::move(audio));
    }
    render::loadMaterialFile(*options_.host.contentDir / "materials.json");
    host_ = std::make_unique<GameHost>(options_.host);
    if (!host_->start()) return false;
    reportStorageProblem();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ui_ = std::make_unique<desktop::UiRenderer>(*options_.host.contentDir / "sprites");
    ui_->loadFonts(options_.fontFile);
    if (!ImGui_ImplOpenGL3_Init(desktop::kGlslVersion)) {
        log::error("cannot set up the interface renderer");
        return false;
    }
    world_ = std::make_unique<desktop::WorldRenderer>();
    if (!world_->init()) return false;
    touch_ = std::make_unique<TouchRouter>(host_->engine());
    touch_->setMinimumTarget(static_cast<float>(44 * pixelRatio_));
    settings_ = WebSettings::load();
    applySettings();
    gamePadsReadable_ = gamePadsReadable() != 0;
    setSettingsScreen([this] { openSettings(); });
    links::setLinkHandler([](const std::string& url) { return openInNewTab(url.c_str()) != 0; });

    const char* canvas = options_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, true, onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, onTouch);
    emscripten_set_touchend_callback(canvas, this, true, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, onTouch);
    emscripten_set_mousedown_callback(canvas, this, true, onMouse);
    // Moves and releases outside the canvas still belong to a drag begun on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onMouse);
    emscripten_set_wheel_callback(canvas, this, true, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onResize);
    emscripten_set_visibilitychange_callback(this, true, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onBlur);
    emscripten_set_beforeunload_callback(this, onBeforeUnload);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true,
                                              onPointerLock);
    current = this;
    listenForPageHide();
    lastFrame_ = emscripten_get_now();
    return true;
}

void WebApp::updateScreenSize() {
    double cssWidth = 0, cssHeight = 0, ratio = 1;
    shapeKey_ = pageShapeKey();
    turned_ = fitCanvasToPage(&cssWidth, &cssHeight, &ratio) != 0;
    pageWidth_ = turned_ ? cssHeight : cssWidth;
    pixelRatio_ = std::clamp(ratio, 1.0, options_.maxPixelRatio);
    drawableWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio_)));
    drawableHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio_)));
    emscripten_set_canvas_element_size(options_.canvas.c_str(), drawableWidth_, drawableHeight_);
    device().screenWidth = drawableWidth_;
    device().screenHeight = drawableHeight_;
    // The smallest target a finger is sure to hit: 44 CSS pixels.
    if (touch_) touch_->setMinimumTarget(static_cast<float>(44 * pixelRatio_));
}

Vec2 WebApp::toPage(Vec2 screen) const {
    const double cssX = screen.x / pixelRatio_;
    const double cssY = (drawableHeight_ - screen.y) / pixelRatio_;
    if (!turned_) return {static_cast<float>(cssX), static_cast<float>(cssY)};
    return {static_cast<float>(pageWidth_ - cssY), static_cast<float>(cssX)};
}

Vec2 WebApp::toScreen(double pageX, double pageY) const {
    // The page counts from the top-left corner in CSS pixels; the game's screen points from
    // the bottom-left in drawable pixels. A turned canvas's top-left corner is the page's
    // top-right one.
    const double cssX = turned_ ? pageY : pageX;
    const double cssY = turned_ ? pageWidth_ - pageX : pageY;
    return {static_cast<float>(cssX * pixelRatio_),
            static_cast<float>(drawableHeight_) - static_cast<float>(cssY * pixelRatio_)};
}

void WebApp::beforeFrame(float delta) {
    const auto held = [this](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (keysHeld_.count(c)) return true;
        return false;
    };
    Vec2 walk{0, 0}, look{0, 0};
    bool interact = held({"KeyE", "Space"}) || lockedInteract_;
    if (held({"KeyA", "ArrowLeft"})) walk.x -= 1;
    if (held({"KeyD", "ArrowRight"})) walk.x += 1;
    if (held({"KeyW", "ArrowUp"})) walk.y += 1;
    if (held({"KeyS", "ArrowDown"})) walk.y -= 1;
    readGamePads(delta, walk, look, interact);
    input().setAxis("Horizontal", std::clamp(walk.x, -1.0f, 1.0f));
    input().setAxis("Vertical", std::clamp(walk.y, -1.0f, 1.0f));
    input().setButton(kInteract, interact);
    if (look != Vec2(0)) input().addLookDelta(look);
    // A drag turns as far per CSS pixel on every screen, times the player's sensitivity.
    const float perPixel = settings_.lookSensitivity / static_cast<float>(pixelRatio_);
    input().setDragLookScale({perPixel, settings_.invertLook ? -perPixel : perPixel});
    // The pointer comes back for panels, the pause and the settings.
    if (pointerLocked_ && (settingsOpen_ || frontend::panelCoversView(host_->engine()) ||
                           !wantsPointerLock(Vec2(-1))))
        emscripten_exit_pointerlock();
}

void WebApp::readGamePads(float delta, Vec2& walk, Vec2& look, bool& interact) {
    if (!gamePadsReadable_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    constexpr float kDeadZone = 0.22f;
    constexpr float kLookPixelsPerSecond = 900.0f;
    const auto stick = [](double raw) {
        const float v = static_cast<float>(raw);
        if (std::abs(v) < kDeadZone) return 0.0f;
        // Past the dead zone from 0, so a slight tilt is a slow walk, not a jump.
        return std::copysign(std::min((std::abs(v) - kDeadZone) / (1 - kDeadZone), 1.0f), v);
    };
    bool escape = false;
    for (int i = 0, n = emscripten_get_num_gamepads(); i < n; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
            std::string_view(pad.mapping) != "standard" || pad.numAxes < 4 || pad.numButtons < 10)
            continue;
        walk.x += stick(pad.axis[0]);
        walk.y -= stick(pad.axis[1]);
        const float k = kLookPixelsPerSecond * delta * settings_.lookSensitivity;
        look.x += stick(pad.axis[2]) * k;
        look.y -= stick(pad.axis[3]) * k * (settings_.invertLook ? -1.0f : 1.0f);
        interact = interact || pad.digitalButton[0];
        escape = escape || pad.digitalButton[1] || pad.digitalButton[9];
    }
    if (escape && !padEscapeHeld_) {
        if (settingsOpen_) {
            hideSettings();
            settingsOpen_ = false;
        } else {
            frontend::escape(host_->engine());
        }
    }
    padEscapeHeld_ = escape;
}

bool WebApp::wantsPointerLock(Vec2 at) {
    // Where the game looks around with the pointer (the grow room's look area), off its UI.
    bool looking = false;
    for (LookArea* area : host_->engine().findObjectsOfType<LookArea>())
        looking = looking || area->isActiveAndEnabled();
    if (!looking || settingsOpen_ || frontend::panelCoversView(host_->engine())) return false;
    return at.x < 0 || !touch_->uiAt(at);
}

void WebApp::applySettings() {
    CanvasScaler::userScale = settings_.uiScale;
    if (audio_) audio_->setGroupVolumes(settings_.musicVolume, settings_.effectsVolume);
}

void WebApp::openSettings() {
    if (settingsOpen_ || !host_) return;
    settingsOpen_ = true;
    touch_->releaseAll();
    keysHeld_.clear();
    Engine& engine = host_->engine();
    showSettings(settings_.shownVolume(engine, true), settings_.shownVolume(engine, false),
                 settings_.uiScale, settings_.lookSensitivity, settings_.invertLook ? 1 : 0);
}

void WebApp::settingsChanged(const WebSettings& changed) {
    Engine& engine = host_->engine();
    settings_.setVolume(engine, true, changed.musicVolume);
    settings_.setVolume(engine, false, changed.effectsVolume);
    settings_.uiScale =
        std::clamp(changed.uiScale, WebSettings::kMinUiScale, WebSettings::kMaxUiScale);
    settings_.lookSensitivity = std::clamp(changed.lookSensitivity, WebSettings::kMinSensitivity,
                                           WebSettings::kMaxSensitivity);
    settings_.invertLook = changed.invertLook;
    settings_.save();
    applySettings();
}

void WebApp::frame() {
    if (ended_) return;
    const double now = emscripten_get_now();
    // A tab in the background gets no frames; coming back is not a leap in game time.
    const float delta = std::min(static_cast<float>((now - lastFrame_) / 1000.0), 0.1f);
    if (softwareGl_) world_->setScale(governor_.add(now - lastFrame_));
    lastFrame_ = now;
    // Resizes, turns and a pixel ratio changing alone (a window dragged to another screen).
    if (pageShapeKey() != shapeKey_) updateScreenSize();
    beforeFrame(delta);
    host_->frame(delta);
    if (quitRequested()) {
        endGame();
        return;
    }
    render();
    if (!drawn_) markFirstFrame();
    drawn_ = true;
}

void WebApp::render() {
    Camera* camera = viewCamera();
    render::buildRenderModel(host_->engine(), camera, model_);
    world_->draw(model_, drawableWidth_, drawableHeight_);

    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    desktop::UiRenderer::releaseFontSources();
    const float ratio = static_cast<float>(pixelRatio_);
    io.DisplaySize = ImVec2(static_cast<float>(drawableWidth_) / ratio,
                            static_cast<float>(drawableHeight_) / ratio);
    io.DisplayFramebufferScale = ImVec2(ratio, ratio);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ui_->draw(host_->engine(), camera, model_, *ImGui::GetBackgroundDrawList(),
              *ImGui::GetBackgroundDrawList(),
              {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)},
              1.0f / ratio);
    drawStickOverlay(*ImGui::GetForegroundDrawList(), host_->engine(), *touch_, 1.0f / ratio,
                     static_cast<float>(drawableHeight_));
    ImGui::Render();
    world_->present();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void WebApp::pageHidden() {
    if (hidden_ || !host_) return;
    hidden_ = true;
    if (touch_) touch_->releaseAll();
    keysHeld_.clear();
    host_->engine().sendApplicationPause(true);
    ads::notifyAppStateChanged(ads::AppState::Background);
    // The page may never come back: what the pause saved goes to the browser's storage now.
    runRequestedPersist();
}

void WebApp::pageShown() {
    if (!hidden_ || !host_) return;
    hidden_ = false;
    lastFrame_ = emscripten_get_now();
    host_->engine().sendApplicationPause(false);
    ads::notifyAppStateChanged(ads::AppState::Foreground);
}

void WebApp::endGame() {
    if (ended_ || !host_) return;
    ended_ = true;
    // The menu's QUIT: the game ends as a closed window does, and the page says so.
    host_->shutdown();  // also hands the last writes to the browser's storage
    emscripten_cancel_main_loop();
    showEnded();
}

EM_BOOL WebApp::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* app = static_cast<WebApp*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        // Fingers are pointers 1, 2, ...; the mouse is 0.
        const int id = static_cast<int>(t.identifier) + 1;
        const Vec2 at = app->toScreen(t.clientX, t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            app->touch_->pressFinger(id, at);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            app->touch_->move(id, at);
        else
            app->touch_->release(id, at);
    }
    // No page scrolling or zooming under the game, and no mouse events made up from touches.
    return EM_TRUE;
}

EM_BOOL WebApp::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* app = static_cast<WebApp*>(self);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (app->pointerLocked_) {
        // The mouse looks around as a captured desktop mouse does; its left button interacts.
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            const float k = app->settings_.lookSensitivity;
            const float invert = app->settings_.invertLook ? -1.0f : 1.0f;
            input().addLookDelta({static_cast<float>(e->movementX) * k,
                                  -invert * static_cast<float>(e->movementY) * k});
        } else {
            app->lockedInteract_ = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        }
        return EM_TRUE;
    }
    const Vec2 at = app->toScreen(e->clientX, e->clientY);
    // A click on the grow room's view (not on its HUD) takes the pointer for looking around.
    // Where the browser has no pointer lock, the press drags the view as a finger does.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && app->wantsPointerLock(at)) {
        const EMSCRIPTEN_RESULT r =
            emscripten_request_pointerlock(app->options_.canvas.c_str(), EM_FALSE);
        if (r == EMSCRIPTEN_RESULT_SUCCESS || r == EMSCRIPTEN_RESULT_DEFERRED) return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        app->touch_->press(kMousePointer, at);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        app->touch_->move(kMousePointer, at);
    else
        app->touch_->release(kMousePointer, at);
    return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebApp::onWheel(int, const EmscriptenWheelEvent* e, void* self) {
    auto* app = static_cast<WebApp*>(self);
    const Vec2 at = app->toScreen(e->mouse.clientX, e->mouse.clientY);
    // Lines or pages of the browser's wheel become the desktop's 40 points a notch.
    const float unit = e->deltaMode == DOM_DELTA_PIXEL ? 40.0f / 100.0f : 40.0f;
    app->touch_->scroll(
        at, {-static_cast<float>(e->deltaX) * unit, static_cast<float>(e->deltaY) * unit});
    return EM_TRUE;
}

EM_BOOL WebApp::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* app = static_cast<WebApp*>(self);
    const std::string code = e->code;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (code == "Escape") {
        if (down && !e->repeat && app->settingsOpen_) {
            hideSettings();
            app->settingsOpen_ = false;
        } else if (down && !e->repeat) {
            frontend::escape(app->host_->engine());
        }
        return EM_TRUE;
    }
    if (app->settingsOpen_) return EM_FALSE;  // the settings screen's own keys
    static const std::set<std::string> game{"KeyW",    "KeyA",      "KeyS",      "KeyD",
                                            "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                            "KeyE",    "Space"};
    if (!game.count(code)) return EM_FALSE;  // the browser's own keys stay the browser's
    if (down)
        app->keysHeld_.insert(code);
    else
        app->keysHeld_.erase(code);
    return EM_TRUE;
}

EM_BOOL WebApp::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebApp*>(self)->updateScreenSize();
    return EM_FALSE;
}

EM_BOOL WebApp::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* app = static_cast<WebApp*>(self);
    if (e->hidden)
        app->pageHidden();
    else
        app->pageShown();
    return EM_FALSE;
}

const char* WebApp::onBeforeUnload(int, const void*, void* self) {
    static_cast<WebApp*>(self)->pageHidden();
    return nullptr;  // no question to the player: the game is saved
}

EM_BOOL WebApp::onPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void* self) {
    auto* app = static_cast<WebApp*>(self);
    app->pointerLocked_ = e->isActive != 0;
    app->lockedInteract_ = false;
    return EM_FALSE;
}

EM_BOOL WebApp::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    // Keys and fingers held as the page loses focus would never be let go.
    auto* app = static_cast<WebApp*>(self);
    app->keysHeld_.clear();
    if (app->touch_) app->touch_->releaseAll();
    return EM_FALSE;
}

}  // namespace canopy::web
