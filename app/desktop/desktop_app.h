#pragma once
// The desktop client: an SDL2 window with an OpenGL 3.3 core context, the game host, the world
// and UI renderers, the input mapping and the mixer. run() owns the frame loop.
#include <SDL.h>
#include <imgui.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/settings.h"
#include "game/game_host.h"
#include "game/script_runner.h"
#include "gl/frame_stats.h"
#include "gl/resolution_governor.h"
#include "platform/math.h"
#include "platform/render/render_model.h"

namespace canopy::desktop {

class WorldRenderer;
class UiRenderer;
class InputMapper;
class MixerAudio;
class SettingsPanel;
class UiLayerCache;

struct DesktopOptions {
    GameHostOptions host;
    std::optional<std::string> openedFromNotification;
    int width = 1280, height = 720;
    // Multisampling of the window (4: 4x MSAA), dropped when the context cannot give it; -1
    // chooses: 4 on graphics hardware, none on a software rasteriser.
    int samples = -1;
    // Render this many frames at a fixed 1/60 s, save the window as a PNG and end.
    std::optional<std::filesystem::path> screenshot;
    int frames = 120;
    // Turn the view by these degrees (yaw right, pitch down) once the scene has settled, as a
    // mouse would: screenshots of other views.
    Vec2 turn{0, 0};
    // Play this driver script in the window at a fixed 1/60 s (the commands of canopy-sim, plus
    // "click <path>" through the window's own mouse events and "screenshot <file>"), then end
    // with the driver's exit code.
    std::optional<std::filesystem::path> script;
    // Write the frame statistics (FrameStats::write) here at the end; "-" is standard output.
    std::optional<std::string> frameStats;
    // Lay the HUD from its picture while it stays the same (false: draw it every frame).
    bool hudPicture = true;
    // A fixed share of the window for the world on a software rasteriser; 0 follows the
    // frame time.
    float worldScale = 0;
};

class DesktopApp {
  public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The process exit code: 0, or 1 when the window, the renderer or the game cannot start
    // (or the screenshot cannot be written). With a script: the driver's exit codes.
    int run();

  private:
    bool open();
    // A message box saying why the game refused to start, for a player at the window.
    void tellStartProblem();
    // (Re)opens the window and its context with that multisampling and with or without a
    // depth buffer; false (the window may stay, without a context) when it cannot.
    bool openWindow(int samples, bool depth);
    void frame(float delta);
    // Counts the frame that ends now into the statistics (when they are asked for).
    void countFrame();
    void writeFrameStats();
    void render();
    // ImGui's lists `first` up to `end` of the frame's draw data.
    void renderLists(const ImDrawData& frame, int first, int end);
    // The stick and the aiming dot, over the HUD.
    void drawOverlay(ImDrawList& list);
    // Whether the pointer is captured or free, and the key that changes it.
    void drawPointerCue(ImDrawList& list);
    void updateScreenSize();
    void applyTurn();
    int runScript();
    sim::Outcome clickCommand(const sim::ScriptLine& line);
    sim::Outcome wheelCommand(const sim::ScriptLine& line);
    sim::Outcome dragCommand(const sim::ScriptLine& line);
    // The middle of a UI element in window coordinates, or why there is none.
    std::optional<std::string> windowPointOf(const std::string& path, int& x, int& y);
    // `<command> <path> <x> <y>`: the element's middle and the two whole numbers.
    std::optional<std::string> pointAndAmounts(const sim::ScriptLine& line, int& x, int& y, int& dx,
                                               int& dy);
    // Queues a mouse event as the window would get it; the error when it cannot.
    std::optional<std::string> pushMouse(Uint32 type, int x, int y, int dx = 0, int dy = 0);
    sim::Outcome screenshotCommand(const sim::ScriptLine& line);
    sim::Outcome keyCommand(const sim::ScriptLine& line);
    // The settings as they now are, on the window, the mixer, the UI and the input.
    void applySettings(const DesktopSettings& settings);
    void openSettings();
    void escape();
    void toggleFullscreen();
    void waitForFrameCap(Uint64 frameStart);
    sim::Outcome renderReportCommand(const sim::ScriptLine& line);
    sim::Outcome uiReportCommand(const sim::ScriptLine& line);

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imgui_ = false;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    // The HUD, the stick and the settings' dimming: drawn over the labels over the world and
    // under ImGui's windows, through its cache.
    std::unique_ptr<ImDrawList> hud_;
    std::unique_ptr<UiLayerCache> hudCache_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<sim::ScriptRunner> runner_;
    std::unique_ptr<SettingsPanel> settingsPanel_;
    DesktopSettings settings_;
    MixerAudio* mixer_ = nullptr;  // owned by the audio back end slot
    bool imguiSdl_ = false;
    render::RenderModel model_;
    FrameStats stats_;
    // Software GL: the world's resolution follows the frame time (hardware: full size, MSAA).
    bool softwareGl_ = false;
    ResolutionGovernor governor_;
    Uint64 lastFrame_ = 0;
    Uint64 frameStart_ = 0;
    FrameCounts counts_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    float pixelsPerPoint_ = 1;
};

}  // namespace canopy::desktop
