#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR((actual - expected).Length(), 0.0f, tolerance) << actual << " vs " << expected;
}

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        GameObject* object = t.Create("Render");
        camera = object->AddComponent<Camera>();
        brain = object->AddComponent<CameraBrain>();
        brain->SetBlend(1.0f, CameraBlendStyle::Linear);
    }
    // A virtual camera that stays where it is put.
    VirtualCamera* Make(const std::string& name, int priority, Vec3 position, float fieldOfView = 60.0f) {
        auto* vcam = t.Create(name)->AddComponent<VirtualCamera>();
        vcam->SetPriority(priority);
        vcam->GetTransform()->SetPosition(position);
        vcam->SetFieldOfView(fieldOfView);
        return vcam;
    }
    Vec3 View() const { return camera->GetTransform()->Position(); }

    TestWorld t;
    Camera* camera;
    CameraBrain* brain;
};

TEST_F(CameraBrainTest, HighestPriorityIsLiveAndTheFirstIsCutTo) {
    VirtualCamera* low = Make("Low", 10, {0, 0, 0});
    VirtualCamera* high = Make("High", 20, {10, 0, 0}, 40.0f);
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), high);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(View(), {10, 0, 0});
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);

    low->SetPriority(111);
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), low);
    EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheLastEnabledIsLive) {
    VirtualCamera* a = Make("A", 10, {0, 0, 0});
    VirtualCamera* b = Make("B", 10, {10, 0, 0});
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), b);
    a->SetEnabled(false);
    a->SetEnabled(true);
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), a);
    b->SetPriority(10);  // a priority set again is not an enabling
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), a);
    a->GetGameObject()->SetActive(false);
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), b);
}

TEST_F(CameraBrainTest, BlendMovesTheViewOverTheBlendTime) {
    VirtualCamera* from = Make("From", 10, {0, 0, 0}, 60.0f);
    VirtualCamera* to = Make("To", 5, {10, 0, 0}, 30.0f);
    t.Frames(1);
    to->SetPriority(111);
    t.Frames(30);
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-3f);
    ExpectNear(View(), {5, 0, 0}, 0.02f);
    EXPECT_NEAR(camera->FieldOfView(), 45.0f, 0.1f);
    t.Frames(30);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(View(), {10, 0, 0});
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.0f);
    (void)from;
}

TEST_F(CameraBrainTest, EasedBlendWeightsFollowTheirCurve) {
    struct Case {
        CameraBlendStyle style;
        float atQuarter;
    };
    for (Case c : {Case{CameraBlendStyle::Linear, 0.25f}, Case{CameraBlendStyle::EaseInOut, 0.15625f},
                   Case{CameraBlendStyle::EaseIn, 0.0625f}, Case{CameraBlendStyle::EaseOut, 0.4375f}}) {
        TestWorld world;
        auto* render = world.Create("Render")->AddComponent<CameraBrain>();
        render->SetBlend(1.0f, c.style);
        world.Create("A")->AddComponent<VirtualCamera>();
        world.Frames(1);
        world.Create("B")->AddComponent<VirtualCamera>();
        world.Frames(15);
        EXPECT_NEAR(render->BlendProgress(), 0.25f, 1e-3f);
        EXPECT_NEAR(render->BlendWeight(), c.atQuarter, 2e-3f) << EnumToName(c.style);
    }
}

TEST_F(CameraBrainTest, ZeroTimeOrCutSwitchesAtOnce) {
    Make("A", 10, {0, 0, 0});
    VirtualCamera* b = Make("B", 5, {10, 0, 0});
    t.Frames(1);
    brain->SetBlend(0.0f, CameraBlendStyle::EaseInOut);
    b->SetPriority(20);
    t.Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(View(), {10, 0, 0});

    VirtualCamera* c = Make("C", 30, {20, 0, 0});
    brain->SetBlend(2.0f, CameraBlendStyle::Cut);
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), c);
    ExpectNear(View(), {20, 0, 0});
}

TEST_F(CameraBrainTest, ANewLiveCameraMidBlendBlendsOnFromTheViewAsItIs) {
    Make("A", 10, {0, 0, 0});
    VirtualCamera* b = Make("B", 5, {10, 0, 0});
    VirtualCamera* c = Make("C", 5, {10, 10, 0});
    t.Frames(1);
    b->SetPriority(20);
    t.Frames(30);
    Vec3 halfway = View();
    c->SetPriority(30);
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), c);
    EXPECT_LT((View() - halfway).Length(), 0.5f) << "no jump when the target changes mid-blend";
    t.Frames(60);
    ExpectNear(View(), {10, 10, 0});
}

TEST_F(CameraBrainTest, FollowKeepsTheOffsetInTheTargetsSpaceWithDampingPerAxis) {
    GameObject* player = t.Create("Player");
    player->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
    VirtualCamera* vcam = Make("Main", 10, {0, 0, 0});
    vcam->SetFollow(player->GetTransform());
    vcam->SetLookAt(player->GetTransform());
    vcam->SetBodyOffset({0, 5, -10});
    vcam->SetDamping({0, 2, 0});
    t.Frames(1);
    // Facing +x, "behind" is -x: the first frame places the camera without damping.
    ExpectNear(vcam->GetTransform()->Position(), {-10, 5, 0});
    ExpectNear(View(), {-10, 5, 0});
    ExpectNear(camera->GetTransform()->Forward(), Vec3(10, -5, 0).Normalized());

    player->GetTransform()->SetPosition({0, 4, 6});
    t.Frames(1);
    Vec3 after = vcam->GetTransform()->Position();
    EXPECT_NEAR(after.z, 6.0f, 1e-4f) << "no damping across";
    EXPECT_GT(after.y, 5.0f);
    EXPECT_LT(after.y, 6.0f) << "damped upwards";
    t.Seconds(3.0f);
    ExpectNear(vcam->GetTransform()->Position(), {-10, 9, 6}, 0.01f);

    vcam->SetBodySpace(VirtualCameraBodySpace::World);
    vcam->SetDamping(Vec3::Zero());
    t.Frames(1);
    ExpectNear(vcam->GetTransform()->Position(), {0, 9, -4});
}

TEST_F(CameraBrainTest, GoneTargetLeavesTheCameraWhereItIs) {
    GameObject* anchor = t.Create("Anchor");
    anchor->GetTransform()->SetPosition({3, 0, 3});
    VirtualCamera* vcam = Make("Main", 10, {0, 0, 0});
    vcam->SetFollow(anchor->GetTransform());
    vcam->SetDamping(Vec3::Zero());
    t.Frames(1);
    Vec3 placed = vcam->GetTransform()->Position();
    Destroy(anchor);
    t.Frames(2);
    EXPECT_EQ(vcam->Follow(), nullptr);
    ExpectNear(vcam->GetTransform()->Position(), placed);
}

}  // namespace
}  // namespace isles
