// canopy: the desktop client. Opens a window and plays the game with mouse and keyboard or
// touch-style on-screen controls.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/desktop_app.h"
#include "game/content_folder.h"
#include "platform/files.h"

namespace {

// Shown as the footer of --help. It spells out the keys of DesktopSettings::defaultBindings as
// fixed text, so a changed default has to be changed here too, and bindings the player has altered
// do not show up in it.
const char* kControls = R"(Controls (keys and mouse buttons can be changed in Settings):
  W A S D / arrows   walk (the on-screen joystick)
  Tab                capture the mouse for looking around / free it again
  mouse (captured)   look; left button = interaction button (hold it for the hold action)
  E                  interaction button (hold it for the hold action)
  mouse (free)       click the on-screen buttons; drag bottom-left = joystick,
                     drag on the right half = look; wheel scrolls lists
  wheel, drag, <- -> the market's and upgrade shop's cards, a card at a time
  Esc                close the topmost panel; with none open, pause (resume, settings, quit)
  F11                full screen on / off
  game pad           left stick walks, right stick looks, A = interaction button,
                     Start or B = Esc)";

}  // namespace

// g++ says it builds with AddressSanitizer by a macro, clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CANOPY_ADDRESS_SANITIZER 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
// Reached only with a compiler that lacks __has_feature. The clang test above sits in an #if of
// its own because such a preprocessor could not parse the call, even behind a defined() && in the
// same condition.
#define CANOPY_ADDRESS_SANITIZER 1
#endif

#if defined(CANOPY_ADDRESS_SANITIZER)
// D-Bus and the GL driver keep allocations from their start-up for the life of the process and
// free none of them; leak checks of the game itself run through the headless driver and the tests.
extern "C" const char* __lsan_default_options() {
    // The sanitizer's runtime finds this function by its name at start-up, so it needs C linkage
    // and a place outside the anonymous namespace. Only the leak check is turned off;
    // AddressSanitizer's checks of memory accesses still run.
    return "detect_leaks=0";
}
#endif

// Ties the command line to local variables and fields of options, lets CLI11 fill them, resolves
// the folders and hands the result to DesktopApp, whose run() gives the exit code.
int main(int argc, char** argv) {
    using namespace canopy;
    CLI::App app{"Canopy: grow plants, run the shop."};
    app.footer(kControls);
    std::string dataDir, contentDir, notificationData, screenshot;
    desktop::DesktopOptions options;
    app.add_option("--data-dir", dataDir,
                   "Data folder for the stored game (default $CANOPY_DATA_DIR, else "
                   "$XDG_DATA_HOME/canopy)");
    app.add_option(
        "--content", contentDir,
        "Content folder (default $CANOPY_CONTENT_DIR, else the installed content, else the "
        "source tree's)");
    app.add_option("--seed", options.host.seed, "Seed of the game's random generator")
        ->capture_default_str();
    app.add_option("--scene", options.host.scene,
                   "Build index of the first scene (0 splash, 1 menu, 2 gameplay)")
        ->capture_default_str();
    // Set before the option is added, because capture_default_str() takes the value held at that
    // moment into the help text.
    options.host.adProvider = "house";
    app.add_option("--ads", options.host.adProvider,
                   "Ad network: house (offline ads drawn by the game) or simulated")
        ->check(CLI::IsMember({"house", "simulated"}))
        ->capture_default_str();
    app.add_option("--opened-from-notification", notificationData,
                   "Start as if opened from a notification carrying DATA");
    app.add_option("--width", options.width, "Window width")
        ->check(CLI::Range(64, 16384))
        ->capture_default_str();
    app.add_option("--height", options.height, "Window height")
        ->check(CLI::Range(64, 16384))
        ->capture_default_str();
    // There is no capture_default_str() here since the default depends on the renderer; the help
    // describes it in words instead.
    app.add_option("--msaa", options.samples,
                   "Samples per pixel for smoothed edges (0 for none; default 4 on graphics "
                   "hardware, none on a software rasteriser)")
        ->check(CLI::IsMember({0, 2, 4, 8}));
    app.add_option("--world-scale", options.worldScale,
                   "On a software rasteriser, draw the world at this share of the window "
                   "rather than the share that keeps the frame time in budget")
        ->check(CLI::Range(0.25f, 1.0f));
    // The pointer is kept so that later options can refer to this one: --frames and --turn are
    // refused without it, --script is refused beside it. At 1/60 s each, 90 frames put the picture
    // 1.5 s into the run.
    auto* shot = app.add_option(
        "--screenshot", screenshot,
        "Render --frames frames at 1/60 s each, save the window as this PNG and exit");
    app.add_option("--frames", options.frames, "Frames before the screenshot")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str()
        ->needs(shot);
    // expected(2) makes a lone angle a parse error, so after parsing the vector is empty or holds
    // yaw and pitch, in that order.
    std::vector<float> turn;
    app.add_option("--turn", turn, "With --screenshot: turn the view by YAW PITCH degrees first")
        ->expected(2)
        ->needs(shot);
    std::string script;
    app.add_option("--script", script,
                   "Play this driver script (canopy-sim's commands, plus click <path>, key <name>, "
                   "wheel <path> <x> <y>, drag <path> <dx> <dy>, pointer, screenshot <file>, "
                   "ui-report <file> and render-report <file>) at 1/60 s per frame, then exit: 0 "
                   "done, 1 an expect "
                   "failed, 2 script error, 3 the game could not start, 4 the game failed")
        ->check(CLI::ExistingFile)
        ->excludes(shot);
    std::string frameStats;
    app.add_option("--frame-stats", frameStats,
                   "At the end, write the frame times (p50, p95, p99, longest) and the mean draw "
                   "calls, state changes and UI draw-list size to FILE (- for standard output)");
    bool noHudPicture = false;
    app.add_flag("--no-hud-picture", noHudPicture,
                 "Draw the HUD afresh every frame rather than from its picture while it stays "
                 "the same (to compare the two)");
    // Returns from main on a parse error and also after --help, so no window opens in either case.
    // The variables bound above hold the given values only from here on.
    CLI11_PARSE(app, argc, argv);
    options.hudPicture = !noHudPicture;
    if (!frameStats.empty()) options.frameStats = frameStats;
    if (turn.size() == 2) options.turn = {turn[0], turn[1]};

    // An empty string stands for an option that was not given, here and in the checks below.
    options.host.dataDir =
        dataDir.empty() ? DataFolder::defaultRoot() : std::filesystem::path(dataDir);
    options.host.contentDir = findContentFolder(contentDir);
    // Has to come before the script block, which turns it on again for scripted runs.
    options.host.headless = false;
    if (!notificationData.empty()) options.openedFromNotification = notificationData;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!script.empty()) {
        options.script = script;
        // A scripted run waits for the services' background checks as the headless driver
        // does, so it plays the same way every time.
        options.host.headless = true;
    }

    desktop::DesktopApp client(std::move(options));
    return client.run();
}
