// What the headless driver is given, past its tokenizer: the --opened-from-notification payload
// (the input up to its first "\n--\n") and a script (the rest), whose lines are checked and then
// run against the gameplay scene for at most a second of frames, so numbers, JSON arguments of
// invoke and ads values reach the commands and the operations they call.
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "game/script_runner.h"
#include "platform/device.h"
#include "platform/notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    fuzz::Game& game = fuzz::Game::instance();
    const auto inputs = fuzz::parts(fuzz::bytes(data, size), 2);
    if (auto* desktop = dynamic_cast<DesktopNotifications*>(&notifications()))
        desktop->setOpenedFromNotification(std::string(inputs[0]));
    game.startAndSave(static_cast<int>(size % 4), 1);

    std::ostringstream out;
    sim::RunnerOptions options;
    options.quiet = true;
    options.frameLimit = 60;
    sim::ScriptRunner runner(game.host(), out, options);
    std::istringstream script(inputs.size() > 1 ? std::string(inputs[1]) : std::string());
    const int code = runner.runScript(script);
    if (code < sim::kExitOk || code > sim::kExitScriptError) std::abort();
    // A script may ask the game to quit; the next input starts it again.
    clearQuitRequest();
    return 0;
}
