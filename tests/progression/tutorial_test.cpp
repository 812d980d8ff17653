#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "ads/AdResponseHandler.h"
#include "core/StoredKeys.h"
#include "growroom/TutorialPathTrigger.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "platform/world/audio_listener.h"
#include "progression_fixture.h"
#include "shop/ShopState.h"

using namespace canopy;

namespace {

class Tutorial : public progtest::GameplayScene {
  protected:
    std::string line() const { return hints->instructionTextField->text; }
    // Stands the player a metre from the object and turns the body and camera onto it.
    void aimAt(const char* path) {
        GameObject* target = engine.find(path);
        ASSERT_NE(target, nullptr);
        const Vec3 t = target->transform().position();
        Transform& body = gm->player->transform();
        body.setPosition({t.x + 1.0f, 0.575f, t.z});
        Transform* camera = body.child(0);
        const Vec3 eye = camera->position();
        const Vec3 d{t.x - eye.x, t.y - eye.y, t.z - eye.z};
        const float yaw = std::atan2(d.x, d.z) * 57.29578f;
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
        body.setEulerAngles({0, yaw, 0});
        camera->setLocalEulerAngles({pitch, 0, 0});
    }
    void enter(Ref<GameObject>& area, bool hide) {
        area->getComponent<TutorialPathTrigger>()->playerCheckedin = true;
        if (hide) area->setActive(false);
        engine.tick(progtest::kFrame);
    }
};

TEST_F(Tutorial, TheWalkRunsItsStepsInOrderOnAFreshGame) {
    build();
    TutorialSteps* steps = TutorialSteps::Instance();
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(sent("Tutorial_Started"));
    EXPECT_EQ(line(), hints->tutorial_Instruction[0]);
    EXPECT_TRUE(hints->InstructionBar->activeSelf());
    EXPECT_TRUE(steps->step1);
    EXPECT_TRUE(steps->stepstoCheck[2]);
    EXPECT_FALSE(steps->externalShopBtn->getComponent<Button>()->interactable);
    run(1.1f);
    EXPECT_EQ(line(), "Go in the Grow Room");

    enter(steps->firstCollider, false);
    EXPECT_TRUE(steps->stepstoCheck[1]);
    EXPECT_FALSE(steps->stepstoCheck[2]);
    EXPECT_TRUE(steps->Handofpickup->activeSelf());
    // Looking at something usable shows the interaction button: on to the pot purchase.
    aimAt("GrowRoom/Shelf0/Place0");
    run(0.2f);
    EXPECT_TRUE(steps->stepstoCheck[0]);
    EXPECT_TRUE(steps->step2);
    EXPECT_EQ(line(), "Tap to Buy a Pot from market.");
    EXPECT_FALSE(steps->Handofpickup->activeSelf());

    EXPECT_FALSE(sent("Tutorial_Door_Opened"));
    enter(steps->secondCollider, true);
    EXPECT_TRUE(sent("Tutorial_Door_Opened"));
    EXPECT_TRUE(steps->step3);
    EXPECT_TRUE(steps->WallBeforeRoom->activeSelf());

    enter(steps->thirdCollider, false);
    EXPECT_FALSE(steps->gameObject().activeSelf());
    EXPECT_FALSE(steps->WallBeforeRoom->activeSelf());
    EXPECT_TRUE(steps->externalShopBtn->getComponent<Button>()->interactable);
    // Still reachable while inactive (the market reads `watered` through it).
    EXPECT_EQ(TutorialSteps::Instance(), steps);
}

// The step that stops the walk takes the stick away; a note stands in its place while nothing
// else covers the view, and goes with the panel the step opens.
TEST_F(Tutorial, AStepThatStopsTheWalkSaysSoWhereTheStickWas) {
    build();
    TutorialSteps* steps = TutorialSteps::Instance();
    GameObject* stick = engine.find("Canvas/Joystick");
    GameObject* note = engine.find("Canvas/WalkPaused/Panel");
    ASSERT_TRUE(stick && note);
    run(1.1f);
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_FALSE(note->activeSelf());

    enter(steps->firstCollider, false);
    run(1.1f);
    EXPECT_FALSE(stick->activeSelf());
    EXPECT_TRUE(note->activeInHierarchy());
    EXPECT_FALSE(steps->HandOnJoystick->activeSelf());  // no hand on a stick that is not there
    const Text* text = engine.find("Canvas/WalkPaused/Panel/Message")->getComponent<Text>();
    EXPECT_FALSE(text->text.empty());  // the scene's words, not the code's

    // A panel over the view explains itself.
    GameObject* pots = engine.find("Canvas/PotUI");
    pots->setActive(true);
    run(0.1f);
    EXPECT_FALSE(note->activeSelf());
    pots->setActive(false);
    run(0.1f);
    EXPECT_TRUE(note->activeSelf());
    stick->setActive(true);
    run(0.1f);
    EXPECT_FALSE(note->activeSelf());
}

TEST_F(Tutorial, NoWalkAfterTheTutorial) {
    kvStore().setInt(keys::tuotorialComplete, 1);
    build();
    ASSERT_NE(TutorialSteps::Instance(), nullptr);
    EXPECT_FALSE(TutorialSteps::Instance()->gameObject().activeSelf());
    EXPECT_TRUE(sent("Tutorial_Started"));
    // Nor a note for a stick that a panel or camera view hides.
    engine.find("Canvas/Joystick")->setActive(false);
    run(0.1f);
    EXPECT_FALSE(engine.find("Canvas/WalkPaused/Panel")->activeSelf());
}

// While looking around, the arrow points the shorter way to the shelf at 175-180 degrees:
// from the start pose (260) that is left, from 155 right; at 177 neither arrow changes.
TEST_F(Tutorial, LookAroundHintsPointTheShorterWayToTheShelf) {
    build();
    TutorialSteps* steps = TutorialSteps::Instance();
    enter(steps->firstCollider, false);
    ASSERT_TRUE(steps->stepstoCheck[1]);
    GameObject* player = gm->player.get();
    for (const auto& [yaw, right] : std::vector<std::pair<float, bool>>{
             {260, false}, {155, true}, {350, false}, {10, true}, {177, true}}) {
        player->transform().setEulerAngles({0, yaw, 0});
        engine.tick(progtest::kFrame);
        EXPECT_EQ(steps->RightSide->activeSelf(), right) << yaw;
        EXPECT_EQ(steps->leftSide->activeSelf(), !right) << yaw;
    }
}

TEST_F(Tutorial, TurnHintsPointTowardsTheShop) {
    build();
    TutorialSteps* steps = TutorialSteps::Instance();
    // By the first harvest the walk guide has switched its own object off; the harvest reaches
    // it through the game controller.
    steps->gameObject().setActive(false);
    ASSERT_EQ(gm->TutorialSteps_.get(), &steps->gameObject());
    GameObject* player = gm->player.get();
    // Each arrow sends the player the shorter way round to 70-90 degrees (the yaw grows to
    // the right): left from 120 or 200, right from 40 or 300.
    player->transform().setEulerAngles({0, 120, 0});
    steps->rightHandSwipe();
    EXPECT_TRUE(steps->leftSide->activeSelf());
    EXPECT_FALSE(steps->RightSide->activeSelf());
    for (const auto& [yaw, right] :
         std::vector<std::pair<float, bool>>{{200, false}, {40, true}, {300, true}}) {
        player->transform().setEulerAngles({0, yaw, 0});
        run(0.15f);
        EXPECT_EQ(steps->RightSide->activeSelf(), right) << yaw;
        EXPECT_EQ(steps->leftSide->activeSelf(), !right) << yaw;
    }
    player->transform().setEulerAngles({0, 80, 0});
    run(0.15f);
    EXPECT_FALSE(steps->leftSide->activeSelf());
    EXPECT_FALSE(steps->RightSide->activeSelf());
}

TEST_F(Tutorial, TheFirstSaleCompletesTheTutorialAndItsButtonReloads) {
    build();
    shop::tutorialSaleConfirmed();
    shop::tutorialSaleConfirmed();
    EXPECT_EQ(kvStore().getInt(keys::tuotorialComplete, 0), 1);
    run(2.9f);
    EXPECT_FALSE(ui->TutorialComplete->activeSelf());
    run(0.2f);
    EXPECT_TRUE(ui->TutorialComplete->activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    run(5.1f);
    EXPECT_EQ(engine.clock().timeScale(), 0.0f);
    const int cash = kvStore().getInt("TotalCoins", 0);
    GameObject* cont = engine.find("Canvas/TutorialComplete/Window/Continue");
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(UiInput(engine).tap(*cont));
    engine.tick(progtest::kFrame);
    EXPECT_TRUE(sent("Tutorial_Completed"));
    EXPECT_EQ(kvStore().getInt("TotalCoins", 0), cash + 100);
    EXPECT_EQ(loads, std::vector<int>{2});
}

// The first sale's interstitial may still play when the complete panel freezes the game; its
// close gives back the sound it muted and leaves the freeze.
TEST_F(Tutorial, AnInterstitialClosingAfterTheFreezeLeavesTheGameFrozen) {
    build();
    shop::tutorialSaleConfirmed();
    run(3.1f);
    AdResponseHandler::holdForAd(false);
    run(5.1f);
    EXPECT_EQ(engine.clock().timeScale(), 0.0f);
    AdResponseHandler::restoreAfterAd();
    EXPECT_EQ(engine.clock().timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_EQ(static_cast<float>(AudioListener::volume), 1.0f);
}

}  // namespace
