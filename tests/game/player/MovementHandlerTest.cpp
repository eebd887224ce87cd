#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "framework/signals/FinishSignal.h"
#include "game/travel/ShootByCannon.h"
#include "game/travel/ShootWithSliderValue.h"
#include "tests/game/player/PlayerScene.h"

namespace isles {
namespace {

using testing::PlayerScene;

class MovementHandlerTest : public PlayerScene {
protected:
    void SetUp() override { Load(); }

    // Puts the finger down at the screen's middle, then drags it by offset pixels.
    void Drag(Vec2 offset) {
        input().Feed(InputEvent::Down(kStart));
        t.Frames(1);
        input().Feed(InputEvent::Move(kStart + offset));
        t.Frames(1);
    }

    static constexpr Vec2 kStart{360, 400};
};

float Heading(const Transform* transform) {
    return transform->EulerAngles().y;
}

TEST_F(MovementHandlerTest, TheStickSetsTheGroundVelocityAndTheHeadingAtOnce) {
    struct Case {
        Vec2 drag;
        Vec3 velocity;
        float heading;
    };
    // Speed 300 at 60 frames per second: full deflection walks 5 units per second.
    const Case cases[] = {
        {{100, 0}, {5, 0, 0}, 90},
        {{300, 0}, {5, 0, 0}, 90},  // beyond the ring: full deflection
        {{0, 100}, {0, 0, 5}, 0},   // screen up walks +z
        {{-100, 0}, {-5, 0, 0}, 270},
        {{0, -50}, {0, 0, -2.5f}, 180},
        {{60, 80}, {3, 0, 4}, std::atan2(3.0f, 4.0f) * 57.29578f},
    };
    for (const Case& c : cases) {
        Drag(c.drag);
        Vec3 velocity = body->Velocity();
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(velocity.z, c.velocity.z, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(Heading(tr()), c.heading, 0.01f) << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(player->State(), PlayerState::Idle);
        input().Feed(InputEvent::Up());
        t.Frames(1);
    }
}

TEST_F(MovementHandlerTest, AFullDeflectionHeldForASecondWalksFiveUnits) {
    Drag({100, 0});
    Vec3 start = tr()->Position();
    t.Frames(60);
    EXPECT_NEAR(tr()->Position().x - start.x, 5.0f, 0.1f);
    EXPECT_NEAR(tr()->Position().z, start.z, 1e-3f);
    EXPECT_NEAR(tr()->Position().y, start.y, 0.05f);
}

TEST_F(MovementHandlerTest, ReleasingTheStickStopsTheWalkButKeepsTheVerticalVelocity) {
    Drag({100, 0});
    input().Feed(InputEvent::Up());
    t.Frames(1);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-6f);
    // The same frame's step, seen on its own: the fall goes on.
    body->SetVelocity({5, -3, 2});
    movement->OnMovementUpdate();
    EXPECT_EQ(body->Velocity(), Vec3(0, -3, 0));
    EXPECT_EQ(player->State(), PlayerState::Attack);
}

TEST_F(MovementHandlerTest, SteeringCancelsTheAutomaticAttack) {
    player->SwitchState(PlayerState::Attack);
    // A finger already down (the stick opened in an earlier frame) moves the stick.
    input().Feed(InputEvent::Down(kStart));
    t.Frames(1);
    player->SwitchState(PlayerState::Attack);
    input().Feed(InputEvent::Move(kStart + Vec2{0, 100}));
    t.Frames(1);
    EXPECT_EQ(player->State(), PlayerState::Idle);
    EXPECT_EQ(movement->State(), PlayerState::Idle);
}

TEST_F(MovementHandlerTest, AStickInsideItsDeadZoneStandsStill) {
    Drag({14, 0});
    EXPECT_EQ(body->Velocity().x, 0.0f);
    EXPECT_EQ(Heading(tr()), 0.0f);
}

TEST_F(MovementHandlerTest, ShotPathsRiseThroughTheMidpointOfTheFlightWhereverTheCannonStands) {
    struct Case {
        Vec3 start;
        Vec3 middle;
        Vec3 end;
    };
    const Case cases[] = {
        {{10, 0, 0}, {10, 4, 6}, {10, 8, 12}},
        {{10, 4, 0}, {10, 8, 6}, {10, 12, 12}},
        // A cannon far out along the chain of islands still shoots forward: the middle lies
        // between the start and the end, never back over the cannon's own island.
        {{8, 1, 40}, {8, 5, 46}, {8, 9, 52}},
    };
    for (const Case& c : cases) {
        std::vector<Vec3> path = MovementHandler::ShotPath(c.start, {0, 20, 30}, 0.4f);
        ASSERT_EQ(path.size(), 3u);
        EXPECT_EQ(path[0], c.start);
        EXPECT_NEAR(Vec3::Distance(path[1], c.middle), 0.0f, 1e-5f);
        EXPECT_NEAR(Vec3::Distance(path[2], c.end), 0.0f, 1e-5f);
    }
}

TEST_F(MovementHandlerTest, AShotFliesItsPathInTheDurationTimesTheSliderValueThenGlides) {
    // Taken in by a cannon: the body follows the path, as a cannon holds it.
    player->SwitchRigidbodyState(false);
    tr()->SetPosition({10, 0, 0});
    ShootByCannon shot(player, {}, {0, 20, 30}, 2.0f);
    probe->Fire(shot);
    EXPECT_EQ(Fired("EvaluateSlider").size(), 1u);
    EXPECT_FLOAT_EQ(movement->AccelerationRatio(), 0.1f);
    EXPECT_FALSE(movement->CanControlFly());
    int pulses = Haptics::PulseCount();
    probe->Fire(ShootWithSliderValue(0.4f, player, shot));
    EXPECT_EQ(Haptics::PulseCount(), pulses + 1);
    fired.clear();
    // The path takes 2 s × 0.4 of physics time; the glide starts when it ends.
    const Time& time = t.world.GetTime();
    double start = time.fixedTime;
    while (Fired("TriggerCamera").empty() && time.fixedTime - start < 2.0) {
        EXPECT_FALSE(movement->CanControlFly());
        t.Frames(1);
    }
    EXPECT_NEAR(time.fixedTime - start, 0.8, 0.021);
    ASSERT_EQ(Fired("TriggerCamera").size(), 1u);
    EXPECT_EQ(Fired("TriggerCamera")[0]["CamerasType"], "Fly");
    EXPECT_TRUE(movement->CanControlFly());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_NEAR(Vec3::Distance(tr()->Position(), {10, 8, 12}), 0.0f, 1e-3f);
}

TEST_F(MovementHandlerTest, TheGlideRatioRisesByOneStepLengthPerPhysicsStep) {
    // High above the island, where nothing is touched.
    tr()->SetPosition({0, 40, 0});
    ShootByCannon shot(player, {}, {0, 0, 0}, 0.0f);
    probe->Fire(shot);
    player->Float();
    // A shot of no length completes at the next step and starts the glide.
    probe->Fire(ShootWithSliderValue(1.0f, player, shot));
    while (!movement->CanControlFly()) {
        t.Frames(1);
    }
    ASSERT_FLOAT_EQ(movement->AccelerationRatio(), 0.1f);
    long long start = PhysicsWorld::Of(t.world).StepCount();
    auto stepsTo = [&](long long steps) {
        while (PhysicsWorld::Of(t.world).StepCount() - start < steps) {
            t.Frames(1);
        }
    };
    // 50 steps per second: 0.02 per step, from 0.1 to 1 at the 45th step.
    stepsTo(1);
    EXPECT_NEAR(movement->AccelerationRatio(), 0.12f, 1e-5f);
    stepsTo(44);
    EXPECT_NEAR(movement->AccelerationRatio(), 0.98f, 1e-4f);
    stepsTo(45);
    EXPECT_NEAR(movement->AccelerationRatio(), 1.0f, 1e-5f);
    stepsTo(60);
    EXPECT_FLOAT_EQ(movement->AccelerationRatio(), 1.0f);
}

TEST_F(MovementHandlerTest, TheGlideTurnsWithTheSidewaysDragAndHoldsItsHeadingForAStillFinger) {
    // High above the island, where nothing is touched.
    tr()->SetPosition({0, 40, 0});
    ShootByCannon shot(player, {}, {0, 0, 0}, 0.0f);
    probe->Fire(shot);
    player->Float();
    probe->Fire(ShootWithSliderValue(1.0f, player, shot));
    t.Frames(3);
    ASSERT_TRUE(movement->CanControlFly());
    input().Feed(InputEvent::Down({300, 500}));
    t.Frames(1);
    input().Feed(InputEvent::Move({306, 520}));
    t.Frames(1);
    // 6 pixels sideways × 5 × 1/60 s.
    EXPECT_NEAR(movement->TargetRot(), 0.5f, 1e-5f);
    t.Frames(1);
    EXPECT_EQ(movement->TargetRot(), 0.0f);
    float heading = Heading(tr());
    t.Frames(30);
    EXPECT_NEAR(Heading(tr()), heading, 1e-4f);
    // The sinking: fall speed 2, ramped like the glide.
    EXPECT_LT(movement->AccelerationRatio(), 1.0f);
    EXPECT_NEAR(body->Velocity().y, -2.0f * movement->AccelerationRatio(), 1e-5f);
}

TEST_F(MovementHandlerTest, AFallBeforeAnyShotFallsUnderGravityInsteadOfHanging) {
    // Steerable in the air high above the island, as after a drop found by the fall check.
    tr()->SetPosition({0, 40, 0});
    player->Float();
    ASSERT_EQ(movement->AccelerationRatio(), 0.0f);
    t.Seconds(1.0f);
    // About a second of free fall: some 10 units per second down, and no sideways drift.
    EXPECT_LT(body->Velocity().y, -8.0f);
    EXPECT_LT(tr()->Position().y, 36.0f);
    EXPECT_EQ(body->Velocity().x, 0.0f);
    EXPECT_EQ(body->Velocity().z, 0.0f);
}

TEST_F(MovementHandlerTest, TheFinishHidesTheJoystick) {
    probe->Fire(FinishSignal(true, 1000, false));
    EXPECT_FALSE(joystick->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace isles
