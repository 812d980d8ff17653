// What the desktop client tells a player when the game refuses to start: a box for each refusal,
// naming the folder where it matters, and none for a good start or a run nobody watches.
#include "desktop/start_message.h"

#include <gtest/gtest.h>

using namespace canopy;
using namespace canopy::desktop;

TEST(StartMessage, EachRefusalIsToldInPlainWordsOnlyToAPlayerAtTheWindow) {
    const std::filesystem::path folder = "/home/player/.local/share/canopy";
    struct Case {
        StartProblem problem;
        const char* title;
        const char* says;
    };
    const Case cases[] = {
        {StartProblem::DataFolderInUse, "Canopy is already running", "already open in another"},
        {StartProblem::DataFolderUnwritable, "Canopy can't save your game", "can't be written"},
        {StartProblem::StoreUnopenable, "Canopy can't open your saved game", "can't be opened"},
        {StartProblem::ContentMissing, "Canopy is incomplete", "Reinstall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto message = startMessage(c.problem, folder, true);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->title, c.title);
        EXPECT_NE(message->text.find(c.says), std::string::npos) << message->text;
        EXPECT_NE(message->text.find(folder.string()), std::string::npos) << message->text;
        // A script or a screenshot run has nobody to close a box: it would wait for ever.
        EXPECT_FALSE(startMessage(c.problem, folder, false));
    }
    EXPECT_FALSE(startMessage(StartProblem::None, folder, true));
}
