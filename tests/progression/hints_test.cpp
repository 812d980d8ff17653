/*
 * Drives the gameplay scene to check which hint the instruction bar shows and when the bar stays
 * hidden. Each test stores its progress values, builds the scene through the shared fixture, then
 * changes stock or flags and reads the bar back. Hints are worked out when Evaluate() is called or
 * as frames run, so a change to stock needs one of these before the text is compared.
 */
#include <gtest/gtest.h>

#include "core/StoredKeys.h"
#include "platform/ui/text.h"
#include "progression_fixture.h"

using namespace canopy;

namespace {

class Hints : public progtest::GameplayScene {
  protected:
    void startAfterTutorial(int level) {
        // Stored before build(), because build() already runs the scene's first frame.
        kvStore().setInt(keys::tuotorialComplete, 1);
        kvStore().setInt(keys::currentLevel, level);
        build();
    }
    std::string line() const { return hints->instructionTextField->text; }
    bool barShown() const { return hints->InstructionBar->activeSelf(); }
};

TEST_F(Hints, FirstStartAfterTheTutorialSendsThePlayerToTheGrowRoomOnce) {
    startAfterTutorial(0);
    EXPECT_EQ(line(), "Go to Grow Room to grow more weed plants");
    EXPECT_TRUE(barShown());
    // The two runs bracket the write: the flag is still 0 after about 14.9 seconds and 1 by about
    // 15.1.
    run(14.9f);
    EXPECT_EQ(kvStore().getInt(keys::OneTimeInstruction, 0), 0);
    run(0.2f);
    EXPECT_EQ(kvStore().getInt(keys::OneTimeInstruction, 0), 1);
}

TEST_F(Hints, AMissingStrainIsNamedInHintOne) {
    kvStore().setInt(keys::OneTimeInstruction, 1);
    startAfterTutorial(1);
    kvStore().setInt(gm->BMItems1[0].MyPrefName, 30);
    // Stock of 30 against 0 leaves one name in the list. Its trailing comma is part of the result,
    // hence ",." in the hint below.
    kvStore().setInt(gm->BMItems1[1].MyPrefName, 0);
    EXPECT_EQ(hints->isPlayerHaveShortageWeed(), "Durban Poison,");
    // Nothing else applies (strain 1 has no stock but counts as low too: hint 0).
    hints->Evaluate();
    EXPECT_EQ(hints->Instructions[1], "You don't have any Durban Poison,.");
    EXPECT_TRUE(barShown());
    EXPECT_TRUE(line() == hints->Instructions[1] || line() == hints->Instructions[0]) << line();
    // While a customer is served the bar stays hidden whatever applies.
    hints->isCustomerserving = true;
    hints->Evaluate();
    EXPECT_FALSE(barShown());
}

TEST_F(Hints, HidingKeepsTheBarDownForFourSeconds) {
    kvStore().setInt(keys::OneTimeInstruction, 1);
    startAfterTutorial(1);
    kvStore().setInt(gm->BMItems1[1].MyPrefName, 0);
    hints->HideInstructions();
    hints->Evaluate();
    EXPECT_FALSE(barShown());
    run(4.1f);
    EXPECT_FALSE(hints->isHiding);
    hints->Evaluate();
    EXPECT_TRUE(barShown());
}

TEST_F(Hints, TheAdAnnouncementSwapsTheBars) {
    startAfterTutorial(1);
    hints->showInterruptiveAdInstruction();
    EXPECT_TRUE(hints->CounterBar->activeInHierarchy());
    EXPECT_TRUE(hints->IntruptiveInstructionBar->activeSelf());
    hints->RestoreInstructionBeforeAd();
    EXPECT_FALSE(hints->CounterBar->activeSelf());
    EXPECT_FALSE(hints->IntruptiveInstructionBar->activeSelf());
}

}  // namespace
