#include <gtest/gtest.h>

#include <cmath>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/world/box_collider.h"
#include "platform/world/camera.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/joystick.h"
#include "platform/world/look_area.h"
#include "platform/world/mouse_look.h"
#include "platform/world/trigger_listener.h"

using namespace canopy;

namespace {

struct Area : Component, TriggerListener {
    int playerEntered = 0;
    void onTriggerEnter(BoxCollider& other) override {
        if (other.gameObject().compareTag("Player")) ++playerEntered;
    }
};

class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device().screenWidth = 1280;
        device().screenHeight = 720;
        player = &e.createObject("Player");
        camera = &e.createObject("Camera", player);
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        fps = &player->addComponent<FirstPersonController>();
        look = &player->addComponent<MouseLook>();
        stick = &e.createObject("JoyStick").addComponent<Joystick>();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += Clock::kFixedDelta) {
            e.tick(Clock::kFixedDelta);
            input().endFrame();
        }
    }
    GameObject& wall(Vec3 at, Vec3 size) {
        GameObject& w = e.createObject("Wall");
        w.transform().setPosition(at);
        w.addComponent<BoxCollider>().size = size;
        return w;
    }

    Engine e;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    FirstPersonController* fps = nullptr;
    MouseLook* look = nullptr;
    Joystick* stick = nullptr;
};

}  // namespace

TEST_F(PlayerTest, JoystickWalksTheWayTheBodyFacesUnlessLockedHiddenOrDisabled) {
    stick->setAxes(0, 1);
    run(1.0f);
    EXPECT_NEAR(player->transform().position().z, fps->walkSpeed, 0.06f);

    const Vec3 before = player->transform().position();
    fps->movementLocked = true;
    run(0.5f);
    EXPECT_EQ(player->transform().position(), before);

    fps->movementLocked = false;
    stick->gameObject().setActive(false);  // hiding the joystick holds the player still
    run(0.5f);
    EXPECT_EQ(player->transform().position(), before);

    // Turned a quarter to the right, forward is +x; the keyboard stands in for the stick.
    stick->gameObject().setActive(true);
    stick->resetHandle();
    player->transform().setEulerAngles({0, 90, 0});
    input().setAxis("Vertical", 1);
    run(0.5f);
    EXPECT_NEAR(player->transform().position().x - before.x, fps->walkSpeed * 0.5f, 0.06f);
    EXPECT_NEAR(player->transform().position().z, before.z, 1e-3);

    // Forward and back only: the strafe axis is dropped.
    stick->axisOptions = AxisOptions::Vertical;
    stick->setAxes(1, 0);
    EXPECT_EQ(stick->Horizontal(), 0);
    fps->setEnabled(false);
    const Vec3 here = player->transform().position();
    run(0.5f);
    EXPECT_EQ(player->transform().position(), here);
}

TEST_F(PlayerTest, WalkingEasesABodyLeftAboveTheFloorBackToItsStandHeight) {
    player->transform().setPosition({0, 0.85f, 0});
    run(0.5f);  // standing still, no stand height: nothing moves it
    EXPECT_FLOAT_EQ(player->transform().position().y, 0.85f);
    fps->standHeight = 0.575f;
    run(0.5f);  // still standing: a raised view stays until the player walks
    EXPECT_FLOAT_EQ(player->transform().position().y, 0.85f);
    stick->setAxes(0, 1);
    run(0.1f);
    const float y = player->transform().position().y;
    EXPECT_LT(y, 0.85f);
    EXPECT_GT(y, 0.575f);  // eased, not dropped in one step
    run(0.5f);
    EXPECT_FLOAT_EQ(player->transform().position().y, 0.575f);
}

TEST_F(PlayerTest, WallsStopThePlayerWhoSlidesAlongThem) {
    wall({0, 1, 2}, {10, 2, 0.2f});  // across the way, front face at z = 1.9
    GameObject& thin = wall({0, 1, -2}, {10, 2, 0.05f});
    stick->setAxes(0, 1);
    run(3.0f);
    const float z = player->transform().position().z;
    EXPECT_LE(z + fps->radius, 1.9f + 1e-3f) << "walked into the wall";
    EXPECT_GT(z + fps->radius, 1.9f - 0.2f) << "stopped short";

    // Pushing diagonally into the wall slides along it.
    stick->setAxes(0.7f, 0.7f);
    run(1.0f);
    EXPECT_GT(player->transform().position().x, 1.0f);
    EXPECT_LE(player->transform().position().z + fps->radius, 1.9f + 1e-3f);

    // Even a fast walk does not pass a thin wall, and the player's own collider never blocks.
    player->addComponent<BoxCollider>().size = {0.6f, 1.6f, 0.6f};
    fps->walkSpeed = 20;
    stick->setAxes(0, -1);
    run(1.0f);
    EXPECT_GT(player->transform().position().z - fps->radius, thin.transform().position().z);

    // Standing inside a collider (spawned there) does not trap the player.
    fps->walkSpeed = 2.5f;
    player->transform().setPosition({0, 0, 0});
    GameObject& crate = wall({0, 0.5f, 0}, {1, 1, 1});
    (void)crate;
    stick->setAxes(1, 0);
    run(1.0f);
    EXPECT_GT(player->transform().position().x, 1.0f);
}

TEST_F(PlayerTest, WalkingIntoATriggerAreaIsHeardThereAndDoesNotStopThePlayer) {
    player->setTag("Player");
    player->addComponent<BoxCollider>().size = {0.6f, 1.6f, 0.6f};
    GameObject& zone = wall({0, 0, 2}, {2, 2, 1});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    auto& area = zone.addComponent<Area>();
    stick->setAxes(0, 1);
    run(2.0f);
    EXPECT_EQ(area.playerEntered, 1);
    EXPECT_GT(player->transform().position().z, 3.0f) << "walked through the trigger";
}

TEST_F(PlayerTest, LookTurnsBodyAndPitchesCameraWithinTheClamp) {
    e.tick(Clock::kFixedDelta);  // start: the look takes the player and its first child
    look->applyLook(600, 0);     // 0.15 degrees per pixel
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3);
    auto cameraLooks = [&] { return camera->transform().localRotation() * Vec3(0, 0, 1); };
    look->applyLook(0, -10000);  // far down, clamped at straight down
    EXPECT_NEAR(cameraLooks().y, -1, 1e-4);
    look->applyLook(0, 10000);  // and straight up
    EXPECT_NEAR(cameraLooks().y, 1, 1e-4);
    look->applyLook(0, -300);  // 45 degrees down from straight up
    EXPECT_NEAR(cameraLooks().y, std::sin(glm::radians(45.0f)), 1e-4);
    EXPECT_NEAR(player->transform().eulerAngles().x, 0, 1e-3) << "the body never pitches";

    // A drag on the right half turns; one on the left half (the joystick's side) does not.
    auto& area = e.createObject("TouchPad").addComponent<LookArea>();
    look->lookArea = Ref<LookArea>(area);
    input().pointerDown(1, {200, 300});
    input().pointerDown(2, {1000, 300});
    input().endFrame();
    input().pointerMove(1, {400, 300});
    input().pointerMove(2, {1100, 300});
    const float yaw = player->transform().eulerAngles().y;
    e.tick(Clock::kFixedDelta);
    EXPECT_NEAR(player->transform().eulerAngles().y, yaw + 15, 1e-3);
    input().endFrame();

    // With the controller disabled (a camera flight) nothing turns.
    fps->setEnabled(false);
    input().addLookDelta({500, 0});
    input().pointerMove(2, {1300, 300});
    e.tick(Clock::kFixedDelta);
    EXPECT_NEAR(player->transform().eulerAngles().y, yaw + 15, 1e-3);
    input().endFrame();

    // Nor while the game is frozen (paused): the mouse and drags leave the view as it was.
    fps->setEnabled(true);
    e.clock().setTimeScale(0);
    input().addLookDelta({500, 0});
    input().pointerMove(2, {1400, 300});
    e.tick(Clock::kFixedDelta);
    EXPECT_NEAR(player->transform().eulerAngles().y, yaw + 15, 1e-3);
}

TEST_F(PlayerTest, MainCameraRaysAndScreenPointsAgree) {
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->gameObject(), camera);
    GameObject& ui = e.createObject("PlayerUiCamera");
    ui.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), main) << "only the one tagged MainCamera";

    player->transform().setPosition({1, 2, 3});
    player->transform().setEulerAngles({0, 30, 0});
    camera->transform().setLocalEulerAngles({10, 0, 0});
    const Ray centre = main->screenPointToRay({640, 360});
    EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1.0f, 1e-5);

    const Vec3 target = centre.pointAt(7) + camera->transform().right() * 0.5f;
    const Vec3 screen = main->worldToScreenPoint(target);
    EXPECT_GT(screen.x, 640);
    const Ray back = main->screenPointToRay({screen.x, screen.y});
    const Vec3 toTarget = glm::normalize(target - back.origin);
    EXPECT_NEAR(glm::dot(back.direction, toTarget), 1.0f, 1e-5);

    // The projection puts the same point at the same place.
    const glm::vec4 clip = main->projectionMatrix() * main->viewMatrix() * glm::vec4(target, 1);
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1280, screen.x, 1e-2);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 720, screen.y, 1e-2);

    camera->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// A portrait screen keeps the view as wide as a square screen's (within a tall limit), where a
// fixed vertical angle would narrow it to a sliver; a landscape one keeps its vertical angle.
TEST_F(PlayerTest, APortraitScreenWidensTheView) {
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    main->fieldOfView = 60;
    auto halfWidth = [&] { return 1.0f / main->projectionMatrix()[0][0]; };
    auto halfHeight = [&] { return 1.0f / main->projectionMatrix()[1][1]; };
    const float t60 = std::tan(glm::radians(30.0f));
    EXPECT_NEAR(halfHeight(), t60, 1e-5);
    device().screenWidth = 800;
    device().screenHeight = 800;
    EXPECT_NEAR(halfWidth(), t60, 1e-5);
    device().screenWidth = 1080;
    device().screenHeight = 1920;
    EXPECT_NEAR(halfWidth(), t60, 1e-5);
    // Narrower still, the view stops widening at 105 degrees tall.
    device().screenWidth = 500;
    device().screenHeight = 2400;
    EXPECT_NEAR(halfHeight(), std::tan(glm::radians(52.5f)), 1e-4);
    // Rays follow the same projection.
    const Ray top = main->viewportPointToRay({0.5f, 1.0f});
    const Vec3 local = glm::inverse(camera->transform().rotation()) * top.direction;
    EXPECT_NEAR(local.y / local.z, halfHeight(), 1e-4);
    device().screenWidth = 1280;
    device().screenHeight = 720;
}
