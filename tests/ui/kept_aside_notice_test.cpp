// The HUD's kept-aside notice: up as soon as a copy is kept, naming every copy kept while it is
// up, down after its time in real seconds (a paused game does not hold it), and never again for
// copies already told.
#include <gtest/gtest.h>

#include "platform/kept_aside.h"
#include "platform/ui/text.h"
#include "ui/KeptAsideNotice.h"
#include "ui_fixture.h"

using namespace canopy;

namespace {

class KeptAsideNoticeTest : public test::UiTest {
  protected:
    KeptAsideNoticeTest() {
        GameObject& root = engine.createObject("KeptAsideNotice");
        notice = &root.addComponent<KeptAsideNotice>();
        panel = &engine.createObject("Panel", &root);
        panel->setActive(false);
        message = &engine.createObject("Message", panel).addComponent<Text>();
        notice->Panel = Ref<GameObject>(panel);
        notice->Message = Ref<Text>(message);
        notice->Template = "Kept {files} in {folder}.";
        notice->ShowSeconds = 5;
        run(test::kFrame);
    }
    KeptAsideNotice* notice = nullptr;
    GameObject* panel = nullptr;
    Text* message = nullptr;
};

TEST_F(KeptAsideNoticeTest, ToldOnceForAWhileWhateverTheTimeScale) {
    EXPECT_FALSE(panel->activeSelf());
    keptaside::noteCopy(folder() / "PotNumber0.bad-1");
    run(test::kFrame);
    ASSERT_TRUE(panel->activeSelf());
    keptaside::noteCopy(folder() / "prefs.db.unreadable-1");
    run(test::kFrame);
    EXPECT_EQ(message->text,
              "Kept PotNumber0.bad-1, prefs.db.unreadable-1 in " + folder().string() + ".");

    engine.clock().setTimeScale(0);  // a pause panel over the HUD
    run(4.5f);
    EXPECT_TRUE(panel->activeSelf());
    run(1);
    EXPECT_FALSE(panel->activeSelf());
    run(1);
    EXPECT_FALSE(panel->activeSelf()) << "told once";

    keptaside::noteCopy(folder() / "PotNumber1.bad-1");
    run(test::kFrame);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(message->text, "Kept PotNumber1.bad-1 in " + folder().string() + ".");
}

}  // namespace
