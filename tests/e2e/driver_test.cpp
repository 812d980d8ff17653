// The headless driver itself, on a small fixture scene: options, the store across runs,
// failures, limits and repeatability.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim_process.h"

namespace canopy::e2e {
namespace {

// Entries that start with two spaces and end in a newline pin a whole command line of the help
// text, while the others match anywhere in it. No content folder is passed, so help has to work
// from the option alone.
TEST(Driver, HelpListsOptionsAndCommands) {
    DataDir dir;
    SimRun run = runSim(dir, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* text :
         {"--data-dir", "--seed", "--script", "--frames", "--seconds", "--scene",
          "--opened-from-notification", "--quiet", "--screen", "advance <frames>", "expect kv",
          // The command list comes from the command table: every command, each form on a line.
          "  expect active <object path> true|false\n", "  pose <object path>\n", "  ads close\n",
          "  log on|off\n"})
        EXPECT_TRUE(run.has(text)) << text << "\n" << run.out;
}

// Exit code 2 stands for a request the driver cannot accept, as against 1 for an expectation that
// did not hold. The first two calls are refused on their options alone; the third passes full base
// arguments so that the absent script file is the only thing wrong with it.
TEST(Driver, BadOptionsAreUsageErrors) {
    DataDir dir;
    EXPECT_EQ(runSim(dir, {"--frames", "10", "--seconds", "1"}).exitCode, 2);
    EXPECT_EQ(runSim(dir, {"--no-such-option"}).exitCode, 2);
    EXPECT_EQ(runSim(dir, baseArgs(dir, fixtureContent(),
                                   {"--script", (dir.path() / "absent.txt").string()}))
                  .exitCode,
              2);
}

// Both runs get the same DataDir, so what the second one reads can only have come through the
// files the first one left there.
TEST(Driver, StoreSurvivesASecondRunInTheSameFolder) {
    DataDir dir;
    // The keys are written as Probe, Ratio, Negative, which is not key order, so the sorted dump
    // below cannot be an echo of the order of writing. 0.25 has an exact binary form and therefore
    // compares and prints without rounding.
    SimRun first = runSim(dir, baseArgs(dir, fixtureContent()),
                          "kv set Probe 41\n"
                          "kv set Ratio 0.25\n"
                          "kv set Negative -7\n");
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));

    // The expected value "missing" asserts that a key is absent; Never is not written by either
    // run. Reals print with a "(real)" suffix and integers without one, so these checks also show
    // that the kind of value survives the restart.
    SimRun second = runSim(dir, baseArgs(dir, fixtureContent()),
                           "# read back what the first run wrote\n"
                           "expect kv Probe 41\n"
                           "expect kv Ratio 0.25\n"
                           "expect kv Never missing\n"
                           "kv get Probe\n"
                           "kv get Ratio\n"
                           "kv dump\n");
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(second.has("kv Probe = 41\n")) << second.out;
    EXPECT_TRUE(second.has("kv Ratio = 0.25 (real)\n")) << second.out;
    // The dump is ordered by key.
    EXPECT_TRUE(second.has("kv Negative = -7\nkv Probe = 41\nkv Ratio = 0.25 (real)\n"))
        << second.out;
}

// One script with the exit code and the text it must end in. Code 1 means an expectation compared
// and failed; code 2 means a line could not be understood or carried out. The text is searched for
// as a substring, so it may leave out the tail of a long message.
struct FailingScript {
    const char* script;
    int exitCode;
    const char* line;
};

class DriverFailure : public ::testing::TestWithParam<FailingScript> {};

TEST_P(DriverFailure, StopsWithACodeAndOneClearLine) {
    DataDir dir;
    const FailingScript& c = GetParam();
    // A new case must end its script with "kv get After", because the last check takes the absence
    // of "kv After" as proof that the script stopped at the failing line.
    SimRun run = runSim(dir, baseArgs(dir, fixtureContent()), c.script);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    EXPECT_TRUE(run.has(c.line)) << run.out;
    // Nothing after the failing line runs.
    EXPECT_FALSE(run.has("kv After")) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverFailure,
    ::testing::Values(
        FailingScript{"kv set Coins 5\nexpect kv Coins 6\nkv get After\n", 1,
                      "FAIL line 2: kv Coins: expected 6, got 5"},
        FailingScript{"expect kv Coins 0\nkv get After\n", 1,
                      "FAIL line 1: kv Coins: expected 0, got missing"},
        FailingScript{"kv set R 1.5\nexpect kv R 1.25\nkv get After\n", 1,
                      "FAIL line 2: kv R: expected 1.25, got 1.5 (real)"},
        FailingScript{"expect text World/Door Hello\nkv get After\n", 1,
                      "FAIL line 1: text World/Door: no text"},
        FailingScript{"expect text Canvas/Label Hello\nkv get After\n", 1,
                      "FAIL line 1: text Canvas/Label: expected \"Hello\", got \"Hello there\""},
        FailingScript{"press World/Door\nkv get After\n", 2,
                      "ERROR line 1: no button on World/Door"},
        // A tap that clicks nothing fails the run, so a script cannot pass without its presses.
        FailingScript{"press Canvas/Locked\nkv get After\n", 2,
                      "ERROR line 1: press Canvas/Locked: not interactable"},
        FailingScript{"press Canvas/Under\nkv get After\n", 2,
                      "ERROR line 1: press Canvas/Under: covered by another element"},
        FailingScript{"press Canvas/Off\nkv get After\n", 2,
                      "ERROR line 1: press Canvas/Off: not active"},
        FailingScript{"invoke Canvas/Go Button SetInteractable false\npress Canvas/Go\n"
                      "kv get After\n",
                      2, "ERROR line 2: press Canvas/Go: not interactable"},
        FailingScript{"jump 3\nkv get After\n", 2, "ERROR line 1: unknown command jump"},
        FailingScript{"\n# comment\npress Nowhere/Button\nkv get After\n", 2,
                      "ERROR line 3: no object Nowhere/Button"},
        FailingScript{"advance -3\nkv get After\n", 2, "ERROR line 1: not a frame count: -3"},
        FailingScript{"wait soon\nkv get After\n", 2, "ERROR line 1: not a duration: soon"},
        FailingScript{"scene 9\nkv get After\n", 2, "ERROR line 1: no scene with build index 9"},
        FailingScript{"kv set Big 3000000000\nkv get After\n", 2,
                      "ERROR line 1: not a 32-bit integer"},
        FailingScript{"print \"World/Door\nkv get After\n", 2, "ERROR line 1: unterminated quote"},
        FailingScript{"invoke World/Door NoSuchType Open\nkv get After\n", 2,
                      "ERROR line 1: no component type NoSuchType"},
        FailingScript{"turn 10 0\nkv get After\n", 2,
                      "ERROR line 1: cannot turn: no active MouseLook"},
        FailingScript{"scene 1\naim Second\nkv get After\n", 2,
                      "ERROR line 2: cannot aim at Second: no active object tagged MainCamera"}));

// A frame limit is a normal way to end, so the exit code stays 0 even though the rest of the
// script is dropped.
TEST(Driver, FrameLimitStopsTheScriptAndIdleRunsUpToIt) {
    DataDir dir;
    // At 60 frames per second "wait 10" needs 600 frames, so the limit of 30 falls in the middle
    // of that command and the kv get after it is not reached.
    SimRun limited =
        runSim(dir, baseArgs(dir, fixtureContent(), {"--frames", "30"}), "wait 10\nkv get After\n");
    EXPECT_EQ(limited.exitCode, 0) << limited.out;
    EXPECT_TRUE(limited.has("limit reached at frame 30")) << limited.out;
    EXPECT_FALSE(limited.has("kv After")) << limited.out;

    // With no script the driver idles until its limit: 2 seconds times 60 frames gives the 120 in
    // the closing line.
    SimRun idle = runSim(dir, baseArgs(dir, fixtureContent(), {"--seconds", "2"}));
    EXPECT_EQ(idle.exitCode, 0) << idle.out;
    EXPECT_TRUE(idle.has("end at frame 120 (game time 2.000 s)")) << idle.out;
}

TEST(Driver, SceneTreeShowsActivityTagsAndLoads) {
    DataDir dir;
    SimRun run = runSim(dir, baseArgs(dir, fixtureContent()), "tree\nscene 1\nadvance 1\ntree\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The number after @ is the frame, so the first scene is reported before any frame has
    // advanced.
    EXPECT_TRUE(run.has("@0 scene 0 probe loaded")) << run.out;
    // Indentation shows parentage and # introduces the tag. The match covers the first eight of
    // the twelve objects in one piece, so their order and nesting are fixed, while the remaining
    // four are held only by the count.
    EXPECT_TRUE(
        run.has("tree of scene 0, 12 objects\n"
                "  World\n"
                "    Door #Door\n"
                "    Hidden [inactive]\n"
                "  Player\n"
                "    Camera #MainCamera\n"
                "  Canvas (Canvas, RectTransform)\n"
                "    Label (RectTransform, Text)\n"
                "    Go (RectTransform, Image, Button)\n"))
        << run.out;
    EXPECT_TRUE(run.has("scene 1 second loaded")) << run.out;
    EXPECT_TRUE(run.has("tree of scene 1, 1 objects\n  Second\n")) << run.out;
}

TEST(Driver, PressTapsButtonsAsAPlayerWould) {
    // The refused taps (locked, covered, inactive) are failures: see DriverFailure.
    DataDir dir;
    // The label serves as the probe: it starts as "Hello there", the button's click turns it into
    // "Pressed", and the invoke then replaces that. The expect lines need no checks of their own
    // below, since a mismatch would end the run with code 1. Quotes make the invoke's text a
    // single argument despite its spaces.
    SimRun run = runSim(dir, baseArgs(dir, fixtureContent()),
                        "expect text Canvas/Label Hello there\n"
                        "print Canvas/Label\n"
                        "press Canvas/Go\n"
                        "advance 1\n"
                        "expect text Canvas/Label Pressed\n"
                        "invoke Canvas/Label Text SetText \"Set by invoke\"\n"
                        "print Canvas/Label\n");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(run.has("text Canvas/Label = Hello there\n")) << run.out;
    EXPECT_TRUE(run.has("press Canvas/Go: clicked")) << run.out;
    EXPECT_TRUE(run.has("text Canvas/Label = Set by invoke\n")) << run.out;
}

TEST(Driver, ScreenOptionSetsTheScreenTheCanvasScalersFollow) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    // The menu's scaler matches a 1920x1080 reference by width, so its layout fits square and
    // portrait windows; the screen-ratio handler makes 16:9 screens match 0.8 by height and
    // screens wider than 2:1 by height alone.
    struct Case {
        // Empty means that no --screen option is passed, which exercises the default of 1280x720.
        std::vector<std::string> screen;
        // The canvas sits at the centre of the screen, so this is half the width and half the
        // height, as printed with two decimals.
        const char* canvas;
        const char* button;  // 40 canvas units below the centre, times the scale
    };
    // The scale is width / 1920 up to 16:9. 1280 gives 0.667, so the button is 26.67 below 360, at
    // 333.33; 800 gives 0.417, so it is 16.67 below 300, at 283.33. 2400x1080 is wider than 2:1
    // and goes by height: the scale is 1 and the button stands at 500, where matching by width
    // would give 1.25 and 490.
    const Case cases[] = {
        {{}, "(640.00, 360.00, 0.00)", "(640.00, 333.33, 0.00)"},
        {{"--screen", "1920x1080"}, "(960.00, 540.00, 0.00)", "(960.00, 500.00, 0.00)"},
        {{"--screen", "800x600"}, "(400.00, 300.00, 0.00)", "(400.00, 283.33, 0.00)"},
        {{"--screen", "2400x1080"}, "(1200.00, 540.00, 0.00)", "(1200.00, 500.00, 0.00)"},
    };
    for (const Case& c : cases) {
        DataDir dir;
        std::vector<std::string> more{"--scene", "1", "--quiet"};
        more.insert(more.end(), c.screen.begin(), c.screen.end());
        SimRun run = runSim(dir, baseArgs(dir, gameContent(), more),
                            "advance 2\npose MenuCanvas\npose MenuCanvas/PlayBtn\n");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_TRUE(run.has(std::string("pose MenuCanvas = position ") + c.canvas)) << run.out;
        EXPECT_TRUE(run.has(std::string("pose MenuCanvas/PlayBtn = position ") + c.button))
            << run.out;
    }
    DataDir dir;
    // These cover a missing side, a zero, a third part, a negative size and one too large. The
    // zero frame limit keeps a size that was accepted by mistake from running on.
    for (const char* bad : {"1920", "1920x", "x1080", "0x720", "1920x1080x2", "-5x5", "99999x10"})
        EXPECT_EQ(runSim(dir, {"--screen", bad, "--frames", "0"}).exitCode, 2) << bad;
}

TEST(Driver, RequestsToTheDeviceServicesArePrintedAsLines) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    // The folder is fresh, so no reminder or review state from an earlier run can change which
    // requests appear.
    DataDir dir;
    // The gameplay scene schedules the reminders; its review manager stays for the menu.
    SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}),
                        "advance 2\n"
                        "scene 1\n"
                        "advance 2\n"
                        "press MenuCanvas/RateBtn\n"
                        "advance 3\n"
                        "press MenuCanvas/PrivacyBtn\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Reminders 1 and 11 are the ones checked: 86400 s is one day and 3888000 s is 45 days. Both
    // carry @0 because they are scheduled as the scene starts, before the first advance.
    EXPECT_TRUE(run.has("@0 device notification 1 scheduled on channel_id in 86400 s: Canopy\n"))
        << run.out;
    EXPECT_TRUE(run.has("@0 device notification 11 scheduled on channel_id in 3888000 s: Canopy\n"))
        << run.out;
    // The frames follow from the script: two advances of 2 put the rate press at frame 4, the
    // launch comes one frame after the request, and the further advance of 3 puts the privacy
    // press at frame 7.
    EXPECT_TRUE(run.has("@4 device review flow requested\n")) << run.out;
    EXPECT_TRUE(run.has("@5 device review flow launched\n")) << run.out;
    EXPECT_TRUE(run.has("@7 device link opened https://canopy-game.example/privacy\n")) << run.out;
    // Printed progress only: a quiet run shows none of it.
    DataDir quietDir("_quiet");
    // The same scene printed reminder lines at frame 0 in the run above, so finding none here is
    // down to --quiet and not to a lack of requests.
    SimRun quiet = runSim(quietDir, baseArgs(quietDir, gameContent(), {"--scene", "2", "--quiet"}),
                          "advance 2\n");
    EXPECT_FALSE(quiet.has("device ")) << quiet.out;
}

TEST(Driver, MoveTurnAndAimDriveThePlayer) {
    DataDir dir;
    // The steps build on one another: the aim is taken from where the move ended, and the turn is
    // added to the yaw the aim left. The closing tap and hold have no output checked; they only
    // have to be accepted, which the exit code shows.
    SimRun run = runSim(dir, baseArgs(dir, fixtureContent(), {"--scene", "2"}),
                        "move 0 1 1\n"
                        "pose Player\n"
                        "aim Target\n"
                        "pose Player\n"
                        "pose Player/Camera\n"
                        "turn 45 30\n"
                        "pose Player/Camera\n"
                        "tap\n"
                        "hold 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // 2.5 m/s forward for one second of fixed steps.
    EXPECT_TRUE(run.has("pose Player = position (0.00, 0.00, 2.50) rotation (0.00, 0.00, 0.00)\n"))
        << run.out;
    // The target is 3 right and 3 ahead, level with the camera.
    EXPECT_TRUE(run.has("pose Player = position (0.00, 0.00, 2.50) rotation (0.00, 45.00, 0.00)\n"))
        << run.out;
    // Poses are in world space, with rotation given as pitch, yaw and roll. The camera therefore
    // reports the 45 degrees its parent turned, and its own height of 1.60; its pitch stays 0
    // because the target is level with it.
    EXPECT_TRUE(
        run.has("pose Player/Camera = position (0.00, 1.60, 2.50) rotation (0.00, 45.00, 0.00)\n"))
        << run.out;
    // Through the player's MouseLook, whatever its sensitivity: 45 more degrees of yaw, 30 down.
    EXPECT_TRUE(
        run.has("pose Player/Camera = position (0.00, 1.60, 2.50) rotation (30.00, 90.00, 0.00)\n"))
        << run.out;
}

// Comparing the whole output means that no line may carry the folder's path, a clock time or
// anything else that differs between runs. The tree, the dump and the events are in the script to
// widen what is compared.
TEST(Driver, SameSeedAndScriptGiveTheSameOutputInAnyFolder) {
    const std::string script = "kv set A 1\nwait 1.5\ntree\nscene 1\nadvance 10\nkv dump\nevents\n";
    DataDir a("_a"), b("_b");
    SimRun first = runSim(a, baseArgs(a, fixtureContent()), script);
    SimRun second = runSim(b, baseArgs(b, fixtureContent()), script);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
}

// Every option and every script line is checked before the game starts, so a usage error leaves
// the data folder as it was: no store, no notifications, no saved room.
TEST(Driver, UsageErrorsAreFoundBeforeTheGameStartsAndWriteNothing) {
    // Options are appended to the base arguments and the script is fed to the run; a case normally
    // spoils just one of the two, so the message can be traced to it.
    struct Case {
        std::vector<std::string> more;
        std::string script;
        std::string says;  // in the output or the error stream
    };
    // Several values sit just past a limit: 9223372036854775808 is one more than a signed 64-bit
    // integer holds, and 1e39 exceeds the largest float, about 3.4e38. Others parse but make no
    // sense in their place, such as 1e300 as an angle or the largest 64-bit integer as a frame
    // count. "5abc" shows that a number must use up its whole word.
    const Case cases[] = {
        {{"--scene", "99"}, "", "no scene with build index 99"},
        {{"--seconds", "nan"}, "", "--seconds: expected a finite number"},
        {{"--frames", "9223372036854775808"}, "", "--frames: expected a whole number"},
        {{"--seed", "99999999999999999999999"}, "", "--seed: expected a whole number"},
        // The bad line comes last: nothing before it runs either.
        {{}, "kv set Before 1\nadvance 2\njump 3\n", "ERROR line 3: unknown command jump"},
        {{}, "kv set Before 1\nprint \"World/Door\n", "ERROR line 2: unterminated quote"},
        {{}, "kv set Before 1\npress\n", "ERROR line 2: usage: press <object path>"},
        {{}, "kv set Before 1\nscene 9\n", "ERROR line 2: no scene with build index 9"},
        {{}, "advance 9223372036854775807\n", "ERROR line 1: not a frame count"},
        {{}, "kv set K 1e39\n", "ERROR line 1: not a real: 1e39"},
        {{}, "expect kv K lots\n", "ERROR line 1: not a value: lots"},
        {{}, "turn 1e300 0\n", "ERROR line 1: not an angle"},
        {{}, "ads fill nan\n", "ERROR line 1: ads fill: always, never or a rate 0..1"},
        {{}, "ads plays 5abc\n", "ERROR line 1: ads plays: not a number: 5abc"},
        {{}, "ads latency inf\n", "ERROR line 1: ads latency: not a number: inf"},
        {{}, "ads fill 0.5 extra\n", "ERROR line 1: usage: ads state"},
    };
    // Each case gets its own folder, so files left by one cannot fail the next, and the trace
    // names the case by its message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        DataDir dir;
        SimRun run = runSim(dir, baseArgs(dir, fixtureContent(), c.more), c.script);
        EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
        EXPECT_TRUE(run.has(c.says) || run.err.find(c.says) != std::string::npos)
            << run.out << run.err;
        // Several scripts begin with a valid "kv set Before 1", so an empty folder proves that the
        // good lines were held back as well. is_empty throws when the path does not exist, so the
        // folder itself has to be there after the run.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the run wrote in the data folder";
    }
    // A content folder that is not there, and a script that is a folder.
    DataDir dir;
    // The path lies inside the data folder and is not created, so the emptiness check at the end
    // also shows that the driver did not make it.
    SimRun noContent = runSim(dir, baseArgs(dir, (dir.path() / "nowhere").string()));
    EXPECT_EQ(noContent.exitCode, 2) << noContent.err;
    EXPECT_NE(noContent.err.find("no content folder at"), std::string::npos) << noContent.err;
    // The script folder is placed beside the data folder, not in it, since otherwise the final
    // emptiness check would fail because of the test itself. A folder is worth its own case
    // because on Linux opening one as a file can succeed and only the reading fails.
    const std::filesystem::path folderScript = dir.path().string() + ".scripts";
    std::filesystem::create_directories(folderScript);
    SimRun folder =
        runSim(dir, baseArgs(dir, fixtureContent(), {"--script", folderScript.string()}));
    std::filesystem::remove_all(folderScript);
    EXPECT_EQ(folder.exitCode, 2) << folder.out;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// An operation's number argument its parameter cannot hold is refused, not converted.
TEST(Driver, InvokeRefusesANumberItsOperationCannotHold) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    DataDir dir;
    // 1e30 is a finite number, so the line itself is well formed and the refusal depends on the
    // operation's parameter. It is far beyond a 64-bit integer, and C++ leaves converting such a
    // real to an integer undefined, so the run has to stop here with code 2 before the call is
    // made.
    SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2", "--quiet"}),
                        "invoke GameManager GameManager1 UpdateCurrency 1e30\n");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_TRUE(run.has("ERROR line 1: bad argument for UpdateCurrency: number out of range"))
        << run.out;
}

}  // namespace
}  // namespace canopy::e2e
