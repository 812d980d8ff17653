// canopy-sim: runs the game without a window at a fixed step, seeded, driven by a script.
// See docs/sim.md for the options and the script commands.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/autoplay.h"
#include "autoplay/recorder.h"
#include "game/game_host.h"
#include "game/script_runner.h"
#include "platform/device.h"
#include "platform/log.h"

namespace {

using namespace canopy;

// The run was started from a notification carrying `data` (as a phone hands it to the game).
void applyOpenedFromNotification(GameHost& host, const std::string& data) {
    host.setOpenedFromNotification(data);
}

// Off shares the "?" with values outside the enumeration; the sink in main passes this name to the
// runner with each line.
const char* levelName(log::Level level) {
    switch (level) {
        case log::Level::Debug:
            return "debug";
        case log::Level::Info:
            return "info";
        case log::Level::Warning:
            return "warn";
        case log::Level::Error:
            return "error";
        case log::Level::Off:
            break;
    }
    return "?";
}

// Log lines name files by where the data folder happens to be; they read the same in every
// folder once the folder is written as $DATA (and the content folder as $CONTENT).
std::string withoutLocations(std::string text, const std::string& data,
                             const std::string& content) {
    // The content folder goes first because it may lie inside the data folder. With data at /srv/c
    // and content at /srv/c/content, the other order would turn a content path into $DATA/content
    // and $CONTENT would never appear.
    for (auto [from, to] :
         {std::pair{content, std::string("$CONTENT")}, std::pair{data, std::string("$DATA")}}) {
        // An empty string is found at every position, so the loop below would insert the
        // replacement without end.
        if (from.empty()) continue;
        // The search resumes behind the text just put in, so a replacement is not scanned again:
        // with data at /d, "/d/a /d/b" becomes "$DATA/a $DATA/b".
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

// "WxH" in pixels, each side 1 to 16384.
std::optional<std::pair<int, int>> screenSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing characters, so exactly three must succeed:
    // "1920x1080" gives 3, "1920x1080p" gives 4 and "1920" gives 1. Empty text fails as well,
    // which main relies on when the option is not given.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return {};
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return {};
    return std::pair{w, h};
}

// A whole number from 0 to `max`, all of the word: CLI11 alone takes one past its type's range.
CLI::Validator wholeNumberUpTo(std::uint64_t max) {
    // A CLI11 validator answers with an empty string to accept the word and with the message to
    // show otherwise.
    return CLI::Validator(
        [max](std::string& text) {
            std::uint64_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The three tests cover different input: ec reports an empty word, a sign such as "-1"
            // or a number past 64 bits; end falls short on "12x"; and v may fit 64 bits yet exceed
            // max.
            if (ec != std::errc() || end != text.data() + text.size() || v > max)
                return "expected a whole number from 0 to " + std::to_string(max);
            return std::string();
        },
        "UINT");
}

// A finite number: a range check alone lets NaN through.
const CLI::Validator kFinite(
    [](std::string& text) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // strtod reads an empty word as 0 with end at its start, hence the separate test for
        // empty. It also takes "inf" and turns "1e999" into infinity, which isfinite refuses.
        return end == text.c_str() + text.size() && !text.empty() && std::isfinite(v)
                   ? std::string()
                   : std::string("expected a finite number");
    },
    "NUMBER");

// The --help footer: the script commands as the runner's own table has them.
std::string helpFooter() {
    // The exit codes are written out as text here while main returns the sim::kExit constants, so
    // a change to one needs the other changed too.
    return "Script commands (one per line, \"#\" starts a comment line):\n" +
           sim::ScriptRunner::commandSummary() +
           "Exit codes: 0 done, 1 an expectation failed, 2 script or usage error, 3 the game could "
           "not start,\n4 the game failed with an error.\nFull reference: docs/sim.md";
}

}  // namespace

// Options, script and content are checked before the game starts, and each failure there returns
// at once. From start() on, the outcome is kept in code instead, so that the teardown at the end
// runs for success, a failed start and an escaped error alike.
int main(int argc, char** argv) {
    CLI::App app{"Runs Canopy headless at a fixed step of 1/60 s, seeded, driven by a script."};
    app.footer(helpFooter());
    std::string dataDir, contentDir, scriptPath, notificationData, screen;
    std::uint64_t seed = 1;
    // Optional, so that a given 0 is told apart from an option left out: --frames 0 sets a limit
    // of 0 frames.
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    int scene = 0;
    bool quiet = false;
    app.add_option("--data-dir", dataDir,
                   "Data folder (default $CANOPY_DATA_DIR, else $XDG_DATA_HOME/canopy)");
    app.add_option(
        "--content", contentDir,
        "Content folder (default $CANOPY_CONTENT_DIR, else the installed content, else the "
        "source tree's)");
    app.add_option("--seed", seed, "Seed of the game's random generator")
        ->check(wholeNumberUpTo(UINT64_MAX))
        ->capture_default_str();
    app.add_option("--script", scriptPath, "Script file, or - for standard input");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")
                          ->check(wholeNumberUpTo(INT64_MAX));
    app.add_option("--seconds", seconds, "Stop after this much game time")
        ->check(kFinite & CLI::Range(0.0, 1e7))
        ->excludes(framesOpt);
    app.add_option("--scene", scene, "Build index of the first scene")->capture_default_str();
    app.add_option("--opened-from-notification", notificationData,
                   "Start as if opened from a notification carrying DATA");
    app.add_option("--screen", screen, "Simulated screen size in pixels, WxH (default 1280x720)")
        ->check([](const std::string& text) {
            return screenSize(text) ? std::string() : std::string("expected WxH, e.g. 1920x1080");
        });
    std::string adNetwork = "simulated";
    app.add_option("--ads", adNetwork,
                   "Ad network: simulated (seeded, set by the ads commands) or house")
        ->check(CLI::IsMember({"simulated", "house"}))
        ->capture_default_str();
    app.add_flag("--quiet", quiet, "Print only command results and failures");
    autoplay::AutoplayOptions bot;
    auto* botOpt = app.add_option("--autoplay", bot.persona,
                                  "Play one session of a life as PERSONA (docs/sim.md)")
                       ->check(CLI::IsMember(autoplay::personaNames()));
    app.add_option("--session-end", bot.end,
                   "With --autoplay: end the session by home, quit or kill")
        ->needs(botOpt)
        ->check(CLI::IsMember({"home", "quit", "kill"}));
    std::string recordPath;
    app.add_option("--record", recordPath,
                   "Append one CSV row per minute of play to FILE (docs/balance.md)")
        ->needs(botOpt);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error and returns 0 for --help. CLI11's other codes are
        // folded into the one usage code, since its own numbers are not the ones listed in the
        // footer.
        int code = app.exit(e);
        return code == 0 ? 0 : sim::kExitScriptError;
    }

    // Does not own the stream: it points at standard input or at scriptFile, which therefore has
    // to live as long as main. Null means no script, and the choice of how to run depends on that.
    std::istream* script = nullptr;
    std::ifstream scriptFile;
    if (scriptPath == "-") {
        script = &std::cin;
    } else if (!scriptPath.empty()) {
        // A folder opens as a stream that reads nothing: it would run as an empty script.
        std::error_code ec;
        if (!std::filesystem::is_directory(scriptPath, ec)) scriptFile.open(scriptPath);
        if (!scriptFile.is_open() || !scriptFile) {
            std::cerr << "canopy-sim: cannot read script " << scriptPath << "\n";
            return sim::kExitScriptError;
        }
        script = &scriptFile;
    }

    if (auto size = screenSize(screen)) {
        // Canvases and their scalers read the screen from the device on every layout.
        device().screenWidth = size->first;
        device().screenHeight = size->second;
    }

    GameHostOptions options;
    // Filled in even without --data-dir, because the log sink's setup below reads it back
    // unconditionally.
    options.dataDir = dataDir.empty() ? DataFolder::defaultRoot() : std::filesystem::path(dataDir);
    if (!contentDir.empty()) options.contentDir = contentDir;
    options.seed = seed;
    options.scene = scene;
    options.headless = true;
    options.adProvider = adNetwork;
    auto host = std::make_unique<GameHost>(options);
    if (!notificationData.empty()) applyOpenedFromNotification(*host, notificationData);
    // Usage errors are found before the game starts, so they write nothing in the data folder.
    if (std::string why = host->checkContent(); !why.empty()) {
        std::cerr << "canopy-sim: " << why << "\n";
        return sim::kExitScriptError;
    }

    sim::RunnerOptions runOptions;
    runOptions.quiet = quiet;
    if (frames) runOptions.frameLimit = *frames;
    // Rounds to the nearest frame, so a quotient just under a whole number does not lose one. At
    // 1/60 s, 2.5 s gives 150 frames and 0.01 s gives 0.6 + 0.5, cut to 1.
    if (seconds)
        runOptions.frameLimit =
            static_cast<std::int64_t>(*seconds / GameHost::kHeadlessDelta + 0.5);
    std::unique_ptr<autoplay::Autoplay> player;
    if (!bot.persona.empty()) {
        if (script) {
            std::cerr << "canopy-sim: --autoplay plays without a script\n";
            return sim::kExitScriptError;
        }
        bot.seed = seed;
        player = std::make_unique<autoplay::Autoplay>(*host, std::cout, bot);
        runOptions.afterFrame = player->frameHook();
    }
    std::unique_ptr<autoplay::Recorder> recorder;
    if (!recordPath.empty()) {
        recorder = std::make_unique<autoplay::Recorder>(*host, recordPath);
        // The recorder takes over the player's hook and stands in its place, so this must come
        // after the player has set it. --record needs --autoplay, so there is one to wrap.
        runOptions.afterFrame = recorder->frameHook(std::move(runOptions.afterFrame));
    }
    sim::ScriptRunner runner(*host, std::cout, runOptions);
    if (script) {
        // The script is loaded before the game starts, so one that fails to load ends the run
        // here.
        if (int code = runner.loadScript(*script); code != sim::kExitOk) return code;
    }
    // Listeners and log sink are in place before start(), so that what the host reports while
    // starting reaches the runner.
    host->setSceneListener([&runner](int index, bool built) { runner.sceneBuilt(index, built); });
    host->setDeviceListener(
        [&runner](const std::string& request) { runner.deviceRequest(request); });

    const std::string dataText = options.dataDir->string();
    if (quiet) log::setLevel(log::Level::Off);
    log::setSink([&runner, dataText, &host](log::Level level, std::string_view line) {
        runner.logLine(levelName(level),
                       withoutLocations(std::string(line), dataText, host->contentDir().string()));
    });

    int code = sim::kExitOk;
    try {
        if (!host->start()) {
            const std::string why = host->startProblemText().empty()
                                        ? std::string("see the log lines above")
                                        : withoutLocations(host->startProblemText(), dataText,
                                                           host->contentDir().string());
            std::cout << "ERROR the game could not start: " << why << "\n";
            code = sim::kExitStartFailed;
        } else {
            // A player and a script never meet here, as that pair was refused above. finish()
            // follows whichever ran, whatever code it gave.
            code = player ? player->run(runner) : script ? runner.runLoaded() : runner.runIdle();
            runner.finish();
        }
        if (recorder) recorder->finish();
        recorder.reset();
        host->shutdown();
    } catch (const std::exception& e) {
        // The game let an error escape: say so in one line rather than abort without a word.
        std::cout << "ERROR the game failed at frame " << host->engine().clock().frameCount()
                  << ": " << e.what() << "\n";
        // Pushes the line out before the host is torn down, so it is not lost if that fails too.
        std::cout.flush();
        code = sim::kExitGameFailed;
    }
    host.reset();
    // The sink refers to runner and host, both locals of main, so it has to go before they do.
    log::resetSink();
    return code;
}
