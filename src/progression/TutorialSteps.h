#pragma once
// The tutorial's walk to the grow room: the guided path with its walls and footprints, the
// look-around step with turn arrows, the pot purchase and the door; and the turn hints after the
// first harvest.
#include <array>

#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class TutorialSteps : public Component {
  public:
    // The first controller of the scene; reads as empty once it is destroyed.
    static TutorialSteps* Instance() { return instance_->get(); }

    std::array<bool, 3> stepstoCheck{};
    bool step1 = false, step2 = false, step3 = false;
    Ref<GameObject> RightSide, leftSide;
    Ref<GameObject> Walls;
    Ref<GameObject> Footsteps;
    bool turnOnUpdate = false;
    Ref<GameObject> Handofpickup;
    Ref<GameObject> firstCollider, secondCollider, thirdCollider;
    Ref<GameObject> WallBeforeRoom;
    Ref<GameObject> doorMain;
    Ref<GameObject> JoyStick;
    Ref<GameObject> Handle;
    Ref<GameObject> HandOnJoystick;
    // A hand pointing at the market button while the pot is to be bought there (a scene
    // setting, shown from the pot step until the pot is bought, never over a panel).
    Ref<GameObject> HandOnMarket;
    Ref<GameObject> externalShopBtn;
    // Set by the first water purchase; the nutrient card points at itself only after it.
    bool watered = false;

    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void joyStickInActive();
    void delayedInstruction();
    void rightHandSwipe();
    Task playerRotationCheck();
    // The player's yaw, 0 to 360 degrees.
    static float yawOf(const GameObject& player);
    // From one yaw to another the shorter way round, in degrees (-180 to 180, right positive).
    static float shorterTurn(float from, float to);

    static void describe(Fields<TutorialSteps>& f);

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    static inline EngineLocal<Ref<TutorialSteps>> instance_;
};

}  // namespace canopy
