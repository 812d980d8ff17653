/*
 * Guides a new player to the grow room by switching hints, walls, joystick axes and look control
 * on and off. start calls Step2 first; update then polls the walk areas, the player's yaw and the
 * pick-up button, and calls Step1, Step3, Step4 and Step5 in that order, gated by stepstoCheck and
 * the step flags. Step5 stops the polling and switches the object off. rightHandSwipe stands
 * apart: it starts a task that shows which way to turn to the door.
 */
#include "progression/TutorialSteps.h"

#include <cmath>

#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "growroom/RoomQueries.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/world/animator.h"
#include "platform/world/axis_options.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/joystick.h"
#include "platform/world/look_area.h"
#include "player/Door.h"
#include "progression/InstructionManager.h"
#include "services/GameEvents.h"
#include "ui/PanelStack.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
// yawOf gives 260 for this heading. From there the shorter turn to the shelf's 177.5 degrees is
// -82.5, so the left arrow comes up first if the player has not turned.
constexpr float kStartYaw = -100.0f;

// Tests the whole hierarchy, so an active object under a hidden parent does not count as showing.
bool showing(const Ref<GameObject>& o) {
    GameObject* g = o.get();
    return g && g->activeInHierarchy();
}
// The player has checked in on the walk area of `o`.
bool checkedIn(const Ref<GameObject>& o) {
    // An object that is no walk area counts as not checked in, so it never moves the walk on.
    return playerCheckedIn(o.get()).value_or(false);
}
Joystick* hudJoystick() {
    GameController* gm = GameController::Instance();
    return gm ? gm->joystick.get() : nullptr;
}
void setJoystickAxes(AxisOptions axes) {
    if (Joystick* j = hudJoystick()) j->axisOptions = axes;
}
LookArea* lookArea() {
    UIManager* ui = UIManager::Instance();
    GameObject* pad = ui ? ui->TouchPad.get() : nullptr;
    return pad ? pad->getComponent<LookArea>() : nullptr;
}
void setShopButton(const Ref<GameObject>& o, bool interactable) {
    if (GameObject* g = o.get())
        if (Button* b = g->getComponent<Button>()) b->interactable = interactable;
}
// Switches only the handle's animator; the handle itself stays visible.
void setHandleHint(const Ref<GameObject>& handle, bool on) {
    if (GameObject* h = handle.get())
        if (Animator* a = h->getComponent<Animator>()) a->setEnabled(on);
}
void instruction(const std::string& text) {
    if (InstructionManager* im = InstructionManager::Instance()) im->SetLine(text);
}
}  // namespace

// The turn from yaw `from` to yaw `to` the shorter way round, in degrees: positive turns right
// (the yaw grows as the view turns right).
float TutorialSteps::shorterTurn(float from, float to) {
    // fmod leaves less than a full turn either way, so one correction is enough and the result
    // lies above -180 and up to 180. From 350 to 10 the difference -340 becomes 20, a right turn;
    // an exact half turn also counts as right.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float TutorialSteps::yawOf(const GameObject& player) {
    // fmod keeps the sign of its input, so -100 needs the added 360 to become 260. Callers compare
    // against ranges such as 175 to 180 and rely on a yaw from 0 up to 360.
    float y = std::fmod(player.transform().eulerAngles().y, 360.0f);
    if (y < 0) y += 360.0f;
    return y;
}

void TutorialSteps::awake() {
    // The first instance stays registered; a later one does not replace it.
    if (!*instance_) instance_ = Ref<TutorialSteps>(this);
}

void TutorialSteps::onDestroy() {
    // Only the registered instance clears the reference, so destroying another one leaves it in
    // place.
    if (instance_->get() == this) instance_ = nullptr;
}

void TutorialSteps::start() {
    events::log(events::Tutorial_Started);
    // Once the pot step or the whole tutorial is done, the guide switches itself off before any
    // step has changed the scene.
    if (kvStore().getInt(keys::potTutorial, 0) == 1 || tutorialComplete()) {
        gameObject().setActive(false);
        return;
    }
    // An entry 0 that is already set keeps the walk from starting.
    if (stepstoCheck[0]) return;
    if (GameController* gm = GameController::Instance())
        if (GameObject* p = gm->player.get()) p->transform().setEulerAngles({0, kStartYaw, 0});
    Step2();
}

// Runs first despite its number. With the stick limited to its vertical axis and the look pad off,
// the player can walk but not turn.
void TutorialSteps::Step2() {
    turnOnUpdate = true;
    step1 = true;
    setActive(Walls, true);
    setShopButton(externalShopBtn, false);
    setActive(Footsteps, true);
    if (!showing(HandOnJoystick)) {
        setActive(HandOnJoystick, true);
        setHandleHint(Handle, true);
    }
    if (ReferenceManager* rm = ReferenceManager::Instance())
        if (Image* stick = rm->joystick.get()) stick->gameObject().setActive(true);
    setActive(JoyStick, true);
    setJoystickAxes(AxisOptions::Vertical);
    if (LookArea* look = lookArea()) look->gameObject().setActive(false);
    invoke("delayedInstruction", 1.0f, [this] { delayedInstruction(); });
    // Arms the check of the first walk area in update, which leads to Step1.
    stepstoCheck[2] = true;
}

void TutorialSteps::update() {
    if (!turnOnUpdate) return;
    GameController* gm = GameController::Instance();
    // Tested before entry 2, so when Step1 sets this entry further down, the yaw is first looked
    // at on the next update.
    if (stepstoCheck[1]) {
        if (GameObject* p = gm ? gm->player.get() : nullptr) {
            // Outside the shelf's 175 to 180 degrees, the arrow of the shorter way round.
            const float y = yawOf(*p);
            if (y < 175 || y > 180) {
                // At yaw 100 the turn is 77.5, so the right arrow shows; at 260 it is -82.5, so
                // the left one does.
                const bool right = shorterTurn(y, 177.5f) > 0;
                setActive(RightSide, right);
                setActive(leftSide, !right);
            }
        }
        UIManager* ui = UIManager::Instance();
        // The pick-up button coming up is the sign that the player has found the shelf. Clearing
        // entry 1 makes Step3 run only once.
        if (ui && showing(ui->GamePlayCanvaseItems.PickUpButton)) {
            stepstoCheck[0] = true;
            stepstoCheck[1] = false;
            Step3();
        }
    }
    // The pot step's text says to tap the market: the hand points at that button until the
    // pot is bought, and steps aside while a panel is open.
    if (step2 && !step3)
        setActive(HandOnMarket,
                  kvStore().getInt(keys::potTutorial, 0) != 1 && !ui::worldLabelsHidden(engine()));
    if (stepstoCheck[2]) {
        if (checkedIn(firstCollider)) {
            stepstoCheck[2] = false;
            Step1();
        }
    }
    if (step2 && !step3) {
        GameObject* second = secondCollider.get();
        // The second area's check-in counts only while its object is inactive, whereas the third
        // area's needs an active object.
        if (second && !second->activeSelf() && checkedIn(secondCollider)) Step4();
    }
    if (step3) {
        GameObject* third = thirdCollider.get();
        if (third && third->activeSelf() && checkedIn(thirdCollider)) Step5();
    }
}

// Changes the lesson from walking to turning once the first area is reached.
void TutorialSteps::Step1() {
    setActive(Handofpickup, true);
    setActive(leftSide, false);
    setActive(RightSide, false);
    setHandleHint(Handle, false);
    if (Joystick* j = hudJoystick()) j->resetHandle();
    if (LookArea* look = lookArea()) {
        look->gameObject().setActive(true);
        look->axisOptions = AxisOptions::Both;
    }
    if (GameController* gm = GameController::Instance())
        if (FirstPersonController* c = gm->fps.get()) {
            c->setEnabled(true);
            // The controller is enabled but walking is locked, so the player turns to the shelf on
            // the spot. Step3 lifts the lock.
            c->movementLocked = true;
        }
    stepstoCheck[1] = true;
    // The stick disappears a second later, while the lock above holds at once.
    invoke("joyStickInActive", 1.0f, [this] { joyStickInActive(); });
}

void TutorialSteps::Step3() {
    step2 = true;
    instruction("Tap to Buy a Pot from market.");
    // The hand pointed at where the interaction button comes up; it is up now, and the next
    // tap is the market's: the hand must not stay over the screen for the steps after.
    setActive(Handofpickup, false);
    setActive(HandOnJoystick, false);
    setHandleHint(Handle, false);
    setActive(leftSide, false);
    setActive(RightSide, false);
    if (LookArea* look = lookArea()) look->axisOptions = AxisOptions::Both;
    if (GameController* gm = GameController::Instance())
        if (FirstPersonController* c = gm->fps.get()) c->movementLocked = false;
    // update tests the second area later in the same call, so an old check-in is cleared here and
    // only a new one can open the door.
    clearPlayerCheckedIn(secondCollider.get());
}

void TutorialSteps::Step4() {
    // This toggles the door, so a second run would swing it back; step3, set at the end, keeps
    // update from calling Step4 again.
    if (GameObject* door = doorMain.get())
        if (Door* script = door->getComponent<Door>()) script->ToggleDoorState();
    events::log(events::Tutorial_Door_Opened);
    setActive(Walls, false);
    setJoystickAxes(AxisOptions::Both);
    setActive(WallBeforeRoom, true);
    setActive(HandOnMarket, false);
    // Cleared before step3 is set, because update tests the third area right after this step in
    // the same call. A check-in left from earlier would otherwise end the walk at once.
    clearPlayerCheckedIn(thirdCollider.get());
    step3 = true;
}

void TutorialSteps::Step5() {
    turnOnUpdate = false;
    // With entry 0 set, a later start would return before Step2; entries 1 and 2 have no effect,
    // since update now returns early.
    for (int i = 0; i < 3; ++i) stepstoCheck[static_cast<std::size_t>(i)] = true;
    setShopButton(externalShopBtn, true);
    setActive(WallBeforeRoom, false);
    setActive(HandOnMarket, false);
    gameObject().setActive(false);
}

// Runs a second after Step1 and frees both axes, undoing the vertical limit from Step2 before the
// stick is hidden.
void TutorialSteps::joyStickInActive() {
    setJoystickAxes(AxisOptions::Both);
    if (Joystick* j = hudJoystick()) j->gameObject().setActive(false);
    // The hand showed how to use the stick; with the stick gone it would point at nothing.
    setActive(HandOnJoystick, false);
}

void TutorialSteps::delayedInstruction() {
    instruction("Go in the Grow Room");
}

void TutorialSteps::rightHandSwipe() {
    // The walk guide switches its own object off when the walk ends, long before the first
    // harvest, and a task cannot run on an inactive object: the hints then run on the game
    // controller, which lives as long as the scene.
    Component* host =
        isActiveAndEnabled() ? static_cast<Component*>(this) : GameController::Instance();
    // With this object inactive and no game controller there is nothing to run the task on, and no
    // hint appears.
    if (host) host->startTask(playerRotationCheck());
}

Task TutorialSteps::playerRotationCheck() {
    // On the game controller the task can outlive this object, so the reference is tested after
    // each wait before a member is touched.
    const Ref<TutorialSteps> self(this);
    for (; self;) {
        GameController* gm = GameController::Instance();
        GameObject* p = gm ? gm->player.get() : nullptr;
        if (!p) co_return;
        const float y = yawOf(*p);
        if (y < 70 || y > 90) {
            // The arrow of the shorter way round to the door's 70 to 90 degrees.
            const bool right = shorterTurn(y, 80.0f) > 0;
            setActive(RightSide, right);
            setActive(leftSide, !right);
            co_await WaitForSeconds{0.1f};
        } else {
            setActive(leftSide, false);
            setActive(RightSide, false);
            co_await WaitForSeconds{0.01f};
            if (!self) co_return;
            // Cleared again after the short wait, which also hides an arrow that another check has
            // switched on in between.
            setActive(leftSide, false);
            setActive(RightSide, false);
            co_return;
        }
    }
}

// The step operations carry the numbers of the methods, not their running order, which is Step2,
// Step1, Step3, Step4, Step5.
void TutorialSteps::describe(Fields<TutorialSteps>& f) {
    f.field("stepstoCheck", &TutorialSteps::stepstoCheck)
        .field("step1", &TutorialSteps::step1)
        .field("step2", &TutorialSteps::step2)
        .field("step3", &TutorialSteps::step3)
        .field("RightSide", &TutorialSteps::RightSide)
        .field("leftSide", &TutorialSteps::leftSide)
        .field("Walls", &TutorialSteps::Walls)
        .field("Footsteps", &TutorialSteps::Footsteps)
        .field("turnOnUpdate", &TutorialSteps::turnOnUpdate)
        .field("Handofpickup", &TutorialSteps::Handofpickup)
        .field("firstCollider", &TutorialSteps::firstCollider)
        .field("secondCollider", &TutorialSteps::secondCollider)
        .field("thirdCollider", &TutorialSteps::thirdCollider)
        .field("WallBeforeRoom", &TutorialSteps::WallBeforeRoom)
        .field("doorMain", &TutorialSteps::doorMain)
        .field("JoyStick", &TutorialSteps::JoyStick)
        .field("Handle", &TutorialSteps::Handle)
        .field("HandOnJoystick", &TutorialSteps::HandOnJoystick)
        .field("HandOnMarket", &TutorialSteps::HandOnMarket)
        .field("externalShopBtn", &TutorialSteps::externalShopBtn)
        .field("watered", &TutorialSteps::watered)
        .op("Step1", &TutorialSteps::Step1)
        .op("Step2", &TutorialSteps::Step2)
        .op("Step3", &TutorialSteps::Step3)
        .op("Step4", &TutorialSteps::Step4)
        .op("Step5", &TutorialSteps::Step5)
        .op("joyStickInActive", &TutorialSteps::joyStickInActive)
        .op("delayedInstruction", &TutorialSteps::delayedInstruction)
        .op("rightHandSwipe", &TutorialSteps::rightHandSwipe);
}

}  // namespace canopy
