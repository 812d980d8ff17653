#include "desktop/desktop_app.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "common/stick_overlay.h"
#include "common/view_camera.h"
#include "desktop/input_mapper.h"
#include "desktop/link_handler.h"
#include "desktop/mixer_audio.h"
#include "desktop/settings_panel.h"
#include "desktop/start_message.h"
#include "gl/gl.h"
#include "gl/screenshot.h"
#include "gl/ui_layer_cache.h"
#include "gl/ui_renderer.h"
#include "gl/world_renderer.h"
#include "platform/ads/ad_provider.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/front_end.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/material_file.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/look_area.h"
#include "platform/world/mouse_look.h"

namespace canopy::desktop {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Small enough that the rasteriser's threads start on a room's first walls and shelves while
// the rest is still being sent; each hand-over costs the rasteriser a little of its own.
constexpr int kHandOverTriangles = 2000;

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // The game goes first: its sources stop on the mixer, its objects leave the renderers.
    setSettingsScreen(nullptr);
    if (host_) host_->setSceneListener({});
    if (host_) host_->shutdown();
    host_.reset();
    setAudioBackend(nullptr);
    removeLinkHandler();
    input_.reset();
    if (imgui_) {
        if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    ui_.reset();
    hudCache_.reset();
    hud_.reset();
    world_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopApp::openWindow(int samples, bool depth) {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Canopy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    softwareGl_ =
        name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
        name.find("SwiftShader") != std::string::npos || name.find("Software") != std::string::npos;
    return true;
}

bool DesktopApp::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        log::error(log::line("cannot start the window system: ", SDL_GetError()));
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const bool automatic = options_.samples < 0;
    const int samples = automatic ? 4 : options_.samples;
    // Smoothed edges where the context offers them; without, the plain window.
    if (!openWindow(samples, true) && samples > 0) openWindow(0, true);
    if (context_ && softwareGl_) {
        // A software rasteriser pays four times over for smoothed edges, so unless asked it
        // goes without. It draws the world off screen anyway (at a share of the window), and
        // over a window of colour alone it lays the world on the window by its fast copy.
        const int fewer = automatic ? 0 : samples;
        if (!openWindow(fewer, false)) openWindow(fewer, true);
    }
    if (!window_) {
        log::error(log::line("cannot open the window: ", SDL_GetError()));
        return false;
    }
    if (!context_) {
        log::error(log::line("cannot create an OpenGL 3.3 context: ", SDL_GetError()));
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    updateScreenSize();

    // Sound is optional: without a device the silent back end stays. It is in place before the
    // first scene wakes, so sources that play on waking are heard.
    if (auto mixer = MixerAudio::open(*options_.host.contentDir / "audio")) {
        mixer_ = mixer.get();
        setAudioBackend(std::move(mixer));
    }
    render::loadMaterialFile(*options_.host.contentDir / "materials.json");
    installLinkHandler();
    host_ = std::make_unique<GameHost>(options_.host);
    if (options_.openedFromNotification)
        host_->setOpenedFromNotification(*options_.openedFromNotification);
    if (options_.script) {
        // The runner is there before the first scene loads, so its line is written too.
        sim::RunnerOptions script;
        script.step = [this](float delta) {
            frame(delta);
            SDL_GL_SwapWindow(window_);
            countFrame();
        };
        script.commands["click"] = [this](const sim::ScriptLine& l) { return clickCommand(l); };
        script.commands["screenshot"] = [this](const sim::ScriptLine& l) {
            return screenshotCommand(l);
        };
        script.commands["key"] = [this](const sim::ScriptLine& l) { return keyCommand(l); };
        script.commands["wheel"] = [this](const sim::ScriptLine& l) { return wheelCommand(l); };
        script.commands["drag"] = [this](const sim::ScriptLine& l) { return dragCommand(l); };
        script.commands["render-report"] = [this](const sim::ScriptLine& l) {
            return renderReportCommand(l);
        };
        script.commands["pointer"] = [this](const sim::ScriptLine&) {
            return sim::Outcome{true, input_->captured() ? "pointer captured" : "pointer free"};
        };
        script.commands["ui-report"] = [this](const sim::ScriptLine& l) {
            return uiReportCommand(l);
        };
        // The frames before this line (loading, walking in) are not counted.
        script.commands["stats-reset"] = [this](const sim::ScriptLine&) {
            stats_ = FrameStats{};
            frameStart_ = SDL_GetPerformanceCounter();
            return sim::Outcome{true, "frame statistics reset"};
        };
        runner_ = std::make_unique<sim::ScriptRunner>(*host_, std::cout, std::move(script));
        host_->setSceneListener(
            [this](int index, bool built) { runner_->sceneBuilt(index, built); });
    }
    if (!host_->start()) {
        tellStartProblem();
        return false;
    }
    // The store is open now: the settings apply before the first frame is drawn.
    settings_ = DesktopSettings::load();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the window remembers nothing of its own
    io.LogFilename = nullptr;
    // ImGui takes the mouse and keys only while the settings screen is open; it never changes
    // the pointer the game captured.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ui_ = std::make_unique<UiRenderer>(*options_.host.contentDir / "sprites");
    ui_->loadFonts(kFont);
    if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
        log::error("cannot set up the interface renderer");
        return false;
    }
    hud_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    hudCache_ = std::make_unique<UiLayerCache>();
    hudCache_->setPictures(options_.hudPicture);
    world_ = std::make_unique<WorldRenderer>();
    if (!world_->init()) return false;
    if (softwareGl_) world_->setHandOver(kHandOverTriangles);
    if (softwareGl_)
        world_->setScale(options_.worldScale > 0 ? options_.worldScale : governor_.scale());

    input_ = std::make_unique<InputMapper>(host_->engine());
    input_->onEscape = [this] { escape(); };
    input_->onFullscreen = [this] { toggleFullscreen(); };
    settingsPanel_ =
        std::make_unique<SettingsPanel>([this](const DesktopSettings& s) { applySettings(s); });
    setSettingsScreen([this] { openSettings(); });
    applySettings(settings_);
    return true;
}

void DesktopApp::tellStartProblem() {
    const bool playerAtWindow = !options_.script && !options_.screenshot;
    const auto message =
        startMessage(host_->startProblem(), host_->dataFolder().root(), playerAtWindow);
    if (!message) return;
    // Also for a terminal, and for a desktop that cannot show the box.
    std::cerr << "canopy: " << message->title << ". " << message->text << "\n";
    // The empty window goes first: the box alone says why there is no game.
    if (window_) SDL_HideWindow(window_);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, message->title.c_str(),
                                 message->text.c_str(), nullptr) != 0)
        log::error(log::line("cannot show the message box: ", SDL_GetError()));
}

void DesktopApp::applySettings(const DesktopSettings& s) {
    settings_ = s;
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Screenshots and scripts keep the window they were given.
    if (!options_.screenshot && !options_.script && fullscreen != s.fullscreen)
        SDL_SetWindowFullscreen(window_, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_GL_SetSwapInterval(options_.screenshot || !s.vsync ? 0 : 1);
    CanvasScaler::userScale = s.uiScale;
    if (mixer_) mixer_->setGroupVolumes(s.musicVolume, s.effectsVolume);
    if (input_) input_->setSettings(s);
    updateScreenSize();
}

void DesktopApp::openSettings() {
    if (!settingsPanel_ || settingsPanel_->isOpen()) return;
    input_->setCaptured(false);  // the pointer is for the sliders now
    settingsPanel_->open(DesktopSettings::load());
}

void DesktopApp::escape() {
    if (settingsPanel_ && settingsPanel_->isOpen()) {
        settingsPanel_->close();
        return;
    }
    const frontend::EscapeResult r = frontend::escape(host_->engine());
    // Over a pause panel the pointer is free to press its buttons.
    if (r == frontend::EscapeResult::OpenedPause) input_->setCaptured(false);
}

void DesktopApp::toggleFullscreen() {
    DesktopSettings s = DesktopSettings::load();
    s.fullscreen = !s.fullscreen;
    s.save();
    applySettings(s);
}

void DesktopApp::waitForFrameCap(Uint64 frameStart) {
    if (settings_.vsync || settings_.frameCap <= 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / settings_.frameCap;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
}

void DesktopApp::updateScreenSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableWidth_ = std::max(w, 1);
    drawableHeight_ = std::max(h, 1);
    pixelsPerPoint_ = ww > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(ww) : 1.0f;
    device().screenWidth = drawableWidth_;
    device().screenHeight = drawableHeight_;
}

void DesktopApp::frame(float delta) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) requestQuit();
        const bool settingsOpen = settingsPanel_ && settingsPanel_->isOpen();
        if (settingsOpen) {
            if (settingsPanel_->takeBinding(e)) continue;
            if (imguiSdl_) ImGui_ImplSDL2_ProcessEvent(&e);
            // The game below gets no pointer or keys but Esc and F11; the window's own events
            // and pads coming and going still reach it.
            const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
            const bool passes =
                (key && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_F11)) ||
                e.type == SDL_WINDOWEVENT || e.type == SDL_CONTROLLERDEVICEADDED ||
                e.type == SDL_CONTROLLERDEVICEREMOVED;
            if (!passes) continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
            // A minimised window is an app sent to the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                host_->engine().sendApplicationPause(true);
                ads::notifyAppStateChanged(ads::AppState::Background);
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                host_->engine().sendApplicationPause(false);
                ads::notifyAppStateChanged(ads::AppState::Foreground);
            }
            // Focus going and coming back is the same for the ad network (app-open ads).
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ads::notifyAppStateChanged(ads::AppState::Background);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                ads::notifyAppStateChanged(ads::AppState::Foreground);
        }
        input_->handle(e, pixelsPerPoint_);
    }
    // A script holds the movement itself; the keyboard would centre it again.
    if (!runner_) input_->beforeFrame(delta);
    host_->frame(delta);
    // A panel that opened over the view wants its buttons pressed: the pointer comes free.
    if (input_->captured() && frontend::panelCoversView(host_->engine()))
        input_->setCaptured(false);
    render();
}

void DesktopApp::render() {
    Camera* camera = viewCamera();
    render::buildRenderModel(host_->engine(), camera, model_);
    world_->draw(model_, drawableWidth_, drawableHeight_);

    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    UiRenderer::releaseFontSources();
    // The SDL side brings mouse and keys; sizes and time are the client's own, set after it.
    if (imguiSdl_) ImGui_ImplSDL2_NewFrame();
    io.DisplaySize = ImVec2(static_cast<float>(drawableWidth_) / pixelsPerPoint_,
                            static_cast<float>(drawableHeight_) / pixelsPerPoint_);
    io.DisplayFramebufferScale = ImVec2(pixelsPerPoint_, pixelsPerPoint_);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    // Started as ImGui starts its own lists each frame.
    ImDrawList& hud = *hud_;
    hud._ResetForNewFrame();
    hud.PushTextureID(io.Fonts->TexID);
    hud.PushClipRectFullScreen();
    ui_->setHovered(input_->hovered());
    ui_->draw(host_->engine(), camera, model_, *ImGui::GetBackgroundDrawList(), hud,
              {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)},
              1.0f / pixelsPerPoint_);
    drawOverlay(hud);
    if (settingsPanel_) settingsPanel_->draw(io.DisplaySize.x, io.DisplaySize.y, hud);
    hud._PopUnusedDrawCmd();
    ImGui::Render();
    // The UI was built while the world was filled in; now it goes over it: the labels over
    // the world (ImGui's background list), the HUD, then ImGui's windows.
    world_->present();
    ImDrawData* ui = ImGui::GetDrawData();
    counts_ = world_->lastCounts();
    counts_.worldScale = world_->scale();
    counts_.uiVertices = ui->TotalVtxCount + hud.VtxBuffer.Size;
    counts_.uiCommands = hud.CmdBuffer.Size;
    for (int i = 0; i < ui->CmdListsCount; ++i)
        counts_.uiCommands += ui->CmdLists[i]->CmdBuffer.Size;
    const int labels =
        ui->CmdListsCount > 0 && ui->CmdLists[0] == ImGui::GetBackgroundDrawList() ? 1 : 0;
    renderLists(*ui, 0, labels);
    hudCache_->draw(hud, *ui);
    counts_.hudPictured = hudCache_->lastFromPicture() ? 1 : 0;
    renderLists(*ui, labels, ui->CmdListsCount);
}

void DesktopApp::renderLists(const ImDrawData& frame, int first, int end) {
    if (end <= first) return;
    ImDrawData part = drawDataOf(frame, frame.CmdLists + first, end - first);
    ImGui_ImplOpenGL3_RenderDrawData(&part);
}

void DesktopApp::countFrame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (softwareGl_ && lastFrame_ != 0 && options_.worldScale == 0)
        world_->setScale(governor_.add(static_cast<double>(now - lastFrame_) * 1000.0 /
                                       static_cast<double>(SDL_GetPerformanceFrequency())));
    lastFrame_ = now;
    if (!options_.frameStats) return;
    if (frameStart_ != 0)
        stats_.add(static_cast<double>(now - frameStart_) * 1000.0 /
                       static_cast<double>(SDL_GetPerformanceFrequency()),
                   counts_);
    frameStart_ = now;
}

void DesktopApp::writeFrameStats() {
    if (!options_.frameStats) return;
    if (*options_.frameStats == "-") {
        stats_.write(std::cout);
        return;
    }
    std::ofstream out(*options_.frameStats);
    stats_.write(out);
    if (!out) log::error(log::line("cannot write the frame statistics to ", *options_.frameStats));
}

void DesktopApp::drawOverlay(ImDrawList& list) {
    const float k = 1.0f / pixelsPerPoint_;
    const float h = static_cast<float>(drawableHeight_);
    drawStickOverlay(list, host_->engine(), input_->touch(), k, h);
    // With the pointer captured, a dot marks where the look ray goes (not over an ad).
    if (input_->captured() && !ads::adProvider().fullScreenAdShowing()) {
        const ImVec2 mid{static_cast<float>(drawableWidth_) * 0.5f * k, h * 0.5f * k};
        list.AddCircleFilled(mid, 4, IM_COL32(0, 0, 0, 140), 12);
        list.AddCircleFilled(mid, 2.5f, IM_COL32(255, 255, 255, 230), 12);
    }
    drawPointerCue(list);
}

void DesktopApp::drawPointerCue(ImDrawList& list) {
    // Where the view can be turned, a small line at the bottom says what the pointer does now
    // and which key changes it; not over a panel, which frees the pointer anyway.
    auto* fps = host_->engine().findObjectOfType<FirstPersonController>();
    if (!fps || !fps->isActiveAndEnabled() || frontend::panelCoversView(host_->engine()) ||
        ads::adProvider().fullScreenAdShowing())
        return;
    const auto& keys = settings_.bindings[static_cast<size_t>(Action::FreePointer)];
    const std::string key = DesktopSettings::bindingName(keys[0]);
    const std::string text = input_->captured()
                                 ? "Mouse looks around  \xC2\xB7  " + key + " frees the pointer"
                                 : "Pointer free  \xC2\xB7  " + key + " to look with the mouse";
    const float k = 1.0f / pixelsPerPoint_;
    const float size = std::clamp(static_cast<float>(drawableHeight_) * 0.024f, 13.0f, 26.0f) * k;
    ImFont* font = ImGui::GetFont();
    const ImVec2 ext = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
    const float w = static_cast<float>(drawableWidth_) * k,
                h = static_cast<float>(drawableHeight_) * k;
    const ImVec2 at{(w - ext.x) * 0.5f, h - ext.y - size * 0.9f};
    const float pad = size * 0.4f;
    list.AddRectFilled({at.x - pad, at.y - pad * 0.5f},
                       {at.x + ext.x + pad, at.y + ext.y + pad * 0.5f}, IM_COL32(20, 24, 30, 130),
                       size * 0.4f);
    list.AddText(font, size, at, IM_COL32(255, 255, 255, 210), text.c_str());
}

void DesktopApp::applyTurn() {
    if (options_.turn == Vec2(0)) return;
    auto* look = host_->engine().findObjectOfType<MouseLook>();
    if (!look || look->xSensitivity == 0 || look->ySensitivity == 0) return;
    float scale = 1;
    if (auto* fps = look->gameObject().getComponentInParent<FirstPersonController>())
        scale *= fps->lookSensitivity;
    LookArea* area = look->lookArea.get();
    if (!area) area = host_->engine().findObjectOfType<LookArea>(true);
    if (area) scale *= area->sensitivity;
    if (scale == 0) return;
    input().addLookDelta({options_.turn.x / (look->xSensitivity * scale),
                          -options_.turn.y / (look->ySensitivity * scale)});
}

std::optional<std::string> DesktopApp::windowPointOf(const std::string& path, int& x, int& y) {
    GameObject* o = host_->engine().find(path);
    if (!o || o->isDestroying()) return "no object " + path;
    auto* rt = o->getComponent<RectTransform>();
    if (!rt) return "not on the screen: " + path;
    if (!o->activeInHierarchy()) return "not active: " + path;
    const Vec2 at = rt->screenRect().center();
    x = static_cast<int>(at.x / pixelsPerPoint_);
    y = static_cast<int>((static_cast<float>(drawableHeight_) - at.y) / pixelsPerPoint_);
    return std::nullopt;
}

std::optional<std::string> DesktopApp::pushMouse(Uint32 type, int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = type;
    const Uint32 window = SDL_GetWindowID(window_);
    if (type == SDL_MOUSEMOTION) {
        e.motion = {type, 0, window, 0, 0, x, y, dx, dy};
        if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)
            e.motion.state = SDL_BUTTON_LMASK;
    } else if (type == SDL_MOUSEWHEEL) {
        e.wheel.windowID = window;
        e.wheel.x = dx;
        e.wheel.y = dy;
        e.wheel.preciseX = static_cast<float>(dx);
        e.wheel.preciseY = static_cast<float>(dy);
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
    } else {
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    if (SDL_PushEvent(&e) < 0) return std::string("cannot queue a mouse event: ") + SDL_GetError();
    return std::nullopt;
}

sim::Outcome DesktopApp::clickCommand(const sim::ScriptLine& line) {
    if (line.words.size() != 2) return {false, "usage: click <object path>"};
    const std::string& path = line.words[1];
    int x = 0, y = 0;
    if (auto error = windowPointOf(path, x, y)) return {false, *error};
    // A left button press and release at the middle of the element, in window coordinates, as
    // the mouse would send them; the next frame hands them to the input mapping.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        if (auto error = pushMouse(type, x, y)) return {false, *error};
    return {true, "click " + path + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")"};
}

std::optional<std::string> DesktopApp::pointAndAmounts(const sim::ScriptLine& line, int& x, int& y,
                                                       int& dx, int& dy) {
    if (line.words.size() != 4)
        return "usage: " + line.words[0] + " <object path> <x> <y> (whole numbers)";
    if (auto error = windowPointOf(line.words[1], x, y)) return error;
    try {
        dx = std::stoi(line.words[2]);
        dy = std::stoi(line.words[3]);
    } catch (const std::exception&) {
        return line.words[0] + ": whole numbers, e.g. " + line.words[0] + " Canvas/List 0 -1";
    }
    return std::nullopt;
}

sim::Outcome DesktopApp::wheelCommand(const sim::ScriptLine& line) {
    int x = 0, y = 0, dx = 0, dy = 0;
    if (auto error = pointAndAmounts(line, x, y, dx, dy)) return {false, *error};
    // The wheel turned with the pointer over the element (y: away from the player is up).
    if (auto error = pushMouse(SDL_MOUSEWHEEL, x, y, dx, dy)) return {false, *error};
    return {true, "wheel " + line.words[1] + " " + line.words[2] + " " + line.words[3]};
}

sim::Outcome DesktopApp::dragCommand(const sim::ScriptLine& line) {
    int x = 0, y = 0, dx = 0, dy = 0;
    if (auto error = pointAndAmounts(line, x, y, dx, dy)) return {false, *error};
    // Pressed at the element's middle, moved there by that much in eight events, let go.
    if (auto error = pushMouse(SDL_MOUSEBUTTONDOWN, x, y)) return {false, *error};
    constexpr int kSteps = 8;
    int atX = x, atY = y;
    for (int i = 1; i <= kSteps; ++i) {
        const int nx = x + dx * i / kSteps, ny = y + dy * i / kSteps;
        if (auto error = pushMouse(SDL_MOUSEMOTION, nx, ny, nx - atX, ny - atY))
            return {false, *error};
        atX = nx, atY = ny;
    }
    if (auto error = pushMouse(SDL_MOUSEBUTTONUP, atX, atY)) return {false, *error};
    return {true, "drag " + line.words[1] + " by (" + line.words[2] + ", " + line.words[3] + ")"};
}

sim::Outcome DesktopApp::screenshotCommand(const sim::ScriptLine& line) {
    if (line.words.size() != 2) return {false, "usage: screenshot <file.png>"};
    // The last frame went to the screen: draw it once more into the back buffer to read it,
    // as the player sees it (at the share of the window the frame time allows).
    render();
    if (!saveScreenshot(line.words[1], drawableWidth_, drawableHeight_))
        return {false, "cannot write the screenshot " + line.words[1]};
    return {true, "screenshot " + line.words[1]};
}

sim::Outcome DesktopApp::keyCommand(const sim::ScriptLine& line) {
    if (line.words.size() != 2) return {false, "usage: key <SDL key name, e.g. Escape, F11, E>"};
    const SDL_Keycode sym = SDL_GetKeyFromName(line.words[1].c_str());
    if (sym == SDLK_UNKNOWN) return {false, "no key named " + line.words[1]};
    // A press and a release, as the keyboard would send them; the next frame hands them on.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        if (SDL_PushEvent(&e) < 0)
            return {false, std::string("cannot queue a key: ") + SDL_GetError()};
    }
    return {true, "key " + line.words[1]};
}

sim::Outcome DesktopApp::renderReportCommand(const sim::ScriptLine& line) {
    if (line.words.size() != 2) return {false, "usage: render-report <file>"};
    std::ofstream out(line.words[1]);
    // One line per drawn item: model, lowest point, bounding centre and radius, colour and glow.
    for (const render::Item& it : model_.items)
        out << render::modelName(it.model) << " low " << render::lowestPoint(it) << " centre "
            << it.centre.x << " " << it.centre.y << " " << it.centre.z << " radius " << it.radius
            << " colour " << it.color.r << " " << it.color.g << " " << it.color.b << " glow "
            << it.emission.r << " " << it.emission.g << " " << it.emission.b << "\n";
    if (!out) return {false, "cannot write the render report " + line.words[1]};
    return {true, "render report " + line.words[1] + " (" + std::to_string(model_.items.size()) +
                      " items)"};
}

sim::Outcome DesktopApp::uiReportCommand(const sim::ScriptLine& line) {
    if (line.words.size() != 2) return {false, "usage: ui-report <file>"};
    // The last frame once more, noting what each image drew.
    ui_->recordNextDraw();
    render();
    std::ofstream out(line.words[1]);
    for (const UiRenderer::DrawnImage& d : ui_->lastRecorded()) {
        out << d.path << " box " << d.lo.x << " " << d.lo.y << " " << d.hi.x << " " << d.hi.y;
        if (d.drawn)
            out << " drawn " << d.drawnLo.x << " " << d.drawnLo.y << " " << d.drawnHi.x << " "
                << d.drawnHi.y << "\n";
        else
            out << " drawn none\n";
    }
    if (!out) return {false, "cannot write the UI report " + line.words[1]};
    return {true, "ui report " + line.words[1] + " (" + std::to_string(ui_->lastRecorded().size()) +
                      " images)"};
}

int DesktopApp::runScript() {
    std::ifstream file(*options_.script);
    if (!file) {
        std::cout << "ERROR cannot read the script " << options_.script->string() << "\n";
        return sim::kExitScriptError;
    }
    int code = sim::kExitOk;
    try {
        code = runner_->runScript(file);
        runner_->finish();
        writeFrameStats();
    } catch (const std::exception& e) {
        // One line rather than an abort without a word, as the headless driver does.
        std::cout << "ERROR the game failed at frame " << host_->engine().clock().frameCount()
                  << ": " << e.what() << "\n";
        code = sim::kExitGameFailed;
    }
    std::cout.flush();
    return code;
}

int DesktopApp::run() {
    if (options_.script) {
        if (!open()) return sim::kExitStartFailed;
        return runScript();
    }
    if (!open()) return 1;
    if (options_.screenshot) {
        // A fixed step, so a screenshot of frame N shows the same game every time.
        for (int i = 0; i < options_.frames && !quitRequested(); ++i) {
            if (i == 10) applyTurn();
            frame(GameHost::kHeadlessDelta);
            if (i + 1 < options_.frames) SDL_GL_SwapWindow(window_);
            countFrame();
        }
        const bool saved = saveScreenshot(*options_.screenshot, drawableWidth_, drawableHeight_);
        SDL_GL_SwapWindow(window_);
        writeFrameStats();
        return saved ? 0 : 1;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window) counts as a tenth of a second, not a leap in time.
        const float delta =
            std::min(static_cast<float>(static_cast<double>(now - last) / frequency), 0.1f);
        last = now;
        frame(delta);
        SDL_GL_SwapWindow(window_);
        countFrame();
        waitForFrameCap(now);
    }
    writeFrameStats();
    return 0;
}

}  // namespace canopy::desktop
