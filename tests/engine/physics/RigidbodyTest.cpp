#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace isles {
namespace {

using testing::PhysicsTest;

class RigidbodyTest : public PhysicsTest {
protected:
    void SetUp() override { physics.SetGravity({}); }
};

TEST_F(RigidbodyTest, DynamicBodyMovesItsTransformAfterEachStep) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetVelocity({1, 0, 0});
    Steps(1);
    EXPECT_NEAR(ball->GetTransform()->Position().x, 0.02f, 1e-5f);
    Steps(49);
    EXPECT_NEAR(ball->GetTransform()->Position().x, 1.0f, 1e-4f);
    EXPECT_EQ(ball->Position(), ball->GetTransform()->Position());
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetVelocity({1, 0, 0});
    Steps(5);
    ball->GetTransform()->SetPosition({10, 5, 0});
    Steps(1);
    EXPECT_NEAR(ball->GetTransform()->Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(ball->Velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, TeleportWorksForABodyUnderAMovedParent) {
    GameObject* holder = t.Create("Holder");
    holder->GetTransform()->SetPosition({0, 0, 0});
    holder->GetTransform()->SetLocalScale({2, 2, 2});
    Rigidbody* ball = Ball("Ball", {1, 0, 0});
    ball->GetTransform()->SetParent(holder->GetTransform());
    Steps(3);
    EXPECT_NEAR(ball->Position().x, 1.0f, 1e-5f);
    holder->GetTransform()->SetPosition({0, 4, 0});
    Steps(1);
    EXPECT_NEAR(ball->Position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 4.0f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    Rigidbody* pusher = Crate("Pusher", {0, 0, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* crate = Crate("Crate", {1.05f, 0, 0});
    Steps(1);
    for (int i = 0; i < 20; ++i) {
        pusher->MovePosition(pusher->Position() + Vec3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform()->Position().x, 1.0f, 1e-4f);
    EXPECT_GT(crate->GetTransform()->Position().x, 1.9f);
    // Moved by code, the kinematic body is placed there without being pushed back.
    pusher->GetTransform()->SetPosition({-5, 0, 0});
    Steps(1);
    EXPECT_EQ(pusher->Position(), Vec3(-5, 0, 0));
    EXPECT_EQ(pusher->Velocity(), Vec3());
}

TEST_F(RigidbodyTest, MovePositionAndRotationOfAKinematicBodyTakeEffectInTheNextStep) {
    Rigidbody* body = Crate("Body", {0, 0, 0});
    body->SetIsKinematic(true);
    body->MovePosition({0, 1, 0});
    body->MoveRotation(Quat::Euler(0, 90, 0));
    EXPECT_EQ(body->GetTransform()->Position(), Vec3(0, 0, 0));
    Steps(1);
    EXPECT_NEAR(body->GetTransform()->Position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(Quat::Angle(body->GetTransform()->Rotation(), Quat::Euler(0, 90, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(body->Velocity().y, 50.0f, 1e-2f);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    // Velocity after one step for an input of 10 along x.
    float expected;
    friend void PrintTo(const ForceCase& c, std::ostream* out) {
        *out << "mode " << static_cast<int>(c.mode) << " mass " << c.mass;
    }
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ForceAndImpulseDependOnMassAccelerationAndVelocityChangeDoNot) {
    const ForceCase& c = GetParam();
    Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.5f, c.mass);
    ball->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(ball->Velocity().x, c.expected, 1e-4f);
    // Continuous forces last one step only.
    Steps(1);
    EXPECT_NEAR(ball->Velocity().x, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{ForceMode::Force, 1, 0.2f}, ForceCase{ForceMode::Force, 4, 0.05f},
                      ForceCase{ForceMode::Acceleration, 1, 0.2f},
                      ForceCase{ForceMode::Acceleration, 4, 0.2f}, ForceCase{ForceMode::Impulse, 1, 10.0f},
                      ForceCase{ForceMode::Impulse, 4, 2.5f}, ForceCase{ForceMode::VelocityChange, 1, 10.0f},
                      ForceCase{ForceMode::VelocityChange, 4, 10.0f}));

TEST_F(RigidbodyTest, KinematicAndInactiveBodiesIgnoreForces) {
    Rigidbody* kinematic = Ball("Kinematic", {0, 0, 0});
    kinematic->SetIsKinematic(true);
    kinematic->AddForce({10, 0, 0}, ForceMode::VelocityChange);
    Rigidbody* inactive = Ball("Inactive", {5, 0, 0});
    inactive->GetGameObject()->SetActive(false);
    inactive->AddForce({10, 0, 0}, ForceMode::VelocityChange);
    Steps(2);
    EXPECT_EQ(kinematic->GetTransform()->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(inactive->GetTransform()->Position(), Vec3(5, 0, 0));
}

TEST_F(RigidbodyTest, DragDividesTheVelocityEachStep) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetDrag(5.0f);
    ball->SetVelocity({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(ball->Velocity().x, 10.0f / (1.0f + 5.0f * kStep), 1e-3f);
    ball->SetDrag(100000.0f);
    Steps(1);
    EXPECT_NEAR(ball->Velocity().x, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMoveOrTurn) {
    physics.SetGravity({0, -9.81f, 0});
    Rigidbody* ball = Ball("Ball", {0, 5, 0});
    ball->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX);
    ball->SetVelocity({3, 0, 2});
    ball->SetAngularVelocity({1, 2, 3});
    ball->AddForce({0, 100, 0}, ForceMode::Impulse);
    Steps(10);
    Vec3 position = ball->GetTransform()->Position();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 5.0f);
    EXPECT_NEAR(position.z, 0.4f, 1e-4f);
    ball->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Quat rotation = ball->GetTransform()->Rotation();
    ball->SetAngularVelocity({1, 2, 3});
    Steps(10);
    EXPECT_EQ(ball->GetTransform()->Rotation(), rotation);
    EXPECT_EQ(ball->AngularVelocity(), Vec3());
    // Position is free again: gravity pulls the ball down.
    EXPECT_LT(ball->GetTransform()->Position().y, 5.0f);
}

TEST_F(RigidbodyTest, LeavingTheWorldForgetsTheVelocity) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetVelocity({4, 0, 0});
    Steps(1);
    ball->GetGameObject()->SetActive(false);
    ball->GetGameObject()->SetActive(true);
    EXPECT_EQ(ball->Velocity(), Vec3());
    ball->SetVelocity({0, 0, 3});
    Steps(1);
    EXPECT_NEAR(ball->GetTransform()->Position().z, 0.06f, 1e-5f);
}

TEST_F(RigidbodyTest, SettingTheVelocityWakesASleepingBody) {
    physics.SetGravity({0, -9.81f, 0});
    Ground();
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    Steps(200);
    ASSERT_TRUE(ball->IsSleeping());
    ball->SetVelocity({2, 0, 0});
    Steps(5);
    EXPECT_GT(ball->GetTransform()->Position().x, 0.1f);
}

}  // namespace
}  // namespace isles
