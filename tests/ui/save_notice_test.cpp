// The HUD's save notice follows the writes of the player's progress: shown with the reason while
// a write fails, gone with the next write that succeeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/FileHandler.h"
#include "platform/save_status.h"
#include "platform/ui/text.h"
#include "ui/SaveNotice.h"
#include "ui_fixture.h"

using namespace canopy;

namespace {

class SaveNoticeTest : public test::UiTest {
  protected:
    SaveNoticeTest() {
        GameObject& root = engine.createObject("SaveNotice");
        notice = &root.addComponent<SaveNotice>();
        panel = &engine.createObject("Panel", &root);
        panel->setActive(false);
        message = &engine.createObject("Message", panel).addComponent<Text>();
        notice->Panel = Ref<GameObject>(panel);
        notice->Message = Ref<Text>(message);
        notice->Prefix = "Progress can't be saved: ";
        notice->DiskFullReason = "no space.";
        notice->ReadOnlyReason = "read-only.";
        notice->WriteErrorReason = "cannot write.";
        run(test::kFrame);
    }
    SaveNotice* notice = nullptr;
    GameObject* panel = nullptr;
    Text* message = nullptr;
};

// A file the game cannot replace (here a folder of the same name, which stops even a privileged
// user) fails its write; once it can be written again the notice goes.
TEST_F(SaveNoticeTest, ShownWhileAWriteFailsAndGoneAfterTheNextGoodOne) {
    EXPECT_FALSE(panel->activeSelf());
    const auto blocked = folder() / "PlantExtractInfo";
    std::filesystem::create_directories(blocked / "in-the-way");
    const std::string path = FileHandler::GetPath("PlantExtractInfo");

    EXPECT_FALSE(FileHandler::WriteFile(path, "{\"Items\":[]}"));
    run(test::kFrame);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(message->text, "Progress can't be saved: cannot write.");

    // Another file written fine does not mean this one is saved.
    EXPECT_TRUE(FileHandler::WriteFile(FileHandler::GetPath("Other"), "{}"));
    run(test::kFrame);
    EXPECT_TRUE(panel->activeSelf());

    std::filesystem::remove_all(blocked);
    EXPECT_TRUE(FileHandler::WriteFile(path, "{\"Items\":[]}"));
    run(test::kFrame);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
