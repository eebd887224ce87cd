#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkClasses.h"
#include "framework/utils/BasicCameraController.h"
#include "framework/utils/CameraHolder.h"
#include "framework/utils/DepthTexture.h"
#include "framework/utils/InjectCameraInCanvas.h"
#include "tests/framework/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR((actual - expected).Length(), 0.0f, 1e-3f) << actual << " vs " << expected;
}

TEST(BasicCameraControllerTest, ADragPansOverTheGroundAtAConstantSpeedAgainstTheFinger) {
    struct Case {
        const char* name;
        Vec3 tilt;
        // Pixels the finger moves each frame while held.
        Vec2 step;
        Vec3 expected;
    };
    // Half a second of frames at 2 units per second: one unit, whatever the finger's speed.
    const Case cases[] = {
        {"held still", {0, 0, 0}, {0, 0}, {0, 0, 0}},
        {"to the right", {0, 0, 0}, {4, 0}, {-1, 0, 0}},
        {"fast to the left", {0, 0, 0}, {-40, 0}, {1, 0, 0}},
        {"up, looking down", {45, 0, 0}, {0, 6}, {0, 0, -1}},
        // Level and turned to face +x: its right is -z, and its up has no part along the ground.
        {"up and to the right, turned", {0, 90, 0}, {9, 16}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        Input::Of(t.world).SetScreenSize(720, 1280);
        GameObject* rig = t.Create("Rig");
        rig->GetTransform()->SetPosition({0, 10, 0});
        rig->GetTransform()->SetEulerAngles(c.tilt);
        rig->AddComponent<BasicCameraController>()->Speed = 2.0f;
        t.Frames(1);
        Vec2 pointer{360, 640};
        Input::Of(t.world).Feed(InputEvent::Down(pointer));
        t.Frames(1);
        ExpectNear(rig->GetTransform()->Position(), {0, 10, 0});
        for (int frame = 0; frame < 30; ++frame) {
            pointer = pointer + c.step;
            Input::Of(t.world).Feed(InputEvent::Move(pointer));
            t.Frames(1);
        }
        ExpectNear(rig->GetTransform()->Position(), Vec3(0, 10, 0) + c.expected);
        // Released, it stays.
        Input::Of(t.world).Feed(InputEvent::Up());
        Input::Of(t.world).Feed(InputEvent::Down({10, 10}));
        Input::Of(t.world).Feed(InputEvent::Up());
        t.Frames(5);
        ExpectNear(rig->GetTransform()->Position(), Vec3(0, 10, 0) + c.expected);
    }
}

TEST(InjectCameraInCanvasTest, TheCanvasGetsTheScenesRenderingCamera) {
    RegisterFrameworkClasses();
    TestWorld t;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    testing::LoadLevel(t, [&](Scene& scene, GameObject&) {
        GameObject* render = scene.CreateObject("Render");
        camera = render->AddComponent<Camera>();
        render->AddComponent<CameraHolder>();
        GameObject* board = scene.CreateObject("Board");
        canvas = board->AddComponent<Canvas>();
        canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
        board->AddComponent<InjectCameraInCanvas>();
    });
    t.Frames(1);
    EXPECT_EQ(t.scene().FindObjectOfType<CameraHolder>()->Camera, camera);
    EXPECT_EQ(canvas->WorldCamera(), camera);
}

TEST(DepthTextureTest, TheCameraOnItsObjectKeepsADepthTextureFromTheFirstFrame) {
    TestWorld t;
    GameObject* render = t.Create("Render");
    auto* camera = render->AddComponent<Camera>();
    auto* depth = render->AddComponent<DepthTexture>();
    EXPECT_FALSE(camera->RendersDepthTexture());
    t.Frames(1);
    EXPECT_EQ(depth->cam, camera);
    EXPECT_TRUE(camera->RendersDepthTexture());
}

}  // namespace
}  // namespace isles
