#include <gmock/gmock.h>

#include <cstring>

#include "tests/engine/physics/PhysicsFixture.h"

namespace isles {
namespace {

using testing::PhysicsTest;

class PhysicsStepTest : public PhysicsTest {};

TEST_F(PhysicsStepTest, FallingBallComesToRestOnTheGround) {
    Ground();
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    Steps(200);
    Vec3 position = ball->GetTransform()->Position();
    EXPECT_NEAR(position.y, 0.5f, 0.02f);
    EXPECT_NEAR(position.x, 0.0f, 1e-3f);
    EXPECT_LT(ball->Velocity().Length(), 0.05f);
    EXPECT_EQ(physics.StepCount(), 200);
}

TEST_F(PhysicsStepTest, GravityAccelerates) {
    Rigidbody* ball = Ball("Ball", {0, 100, 0});
    Steps(50);
    EXPECT_NEAR(ball->Velocity().y, -9.81f, 0.01f);
    physics.SetGravity({0, 0, 0});
    ball->SetVelocity({});
    Steps(10);
    EXPECT_EQ(ball->Velocity(), Vec3());
}

struct FastBodyCase {
    const char* name;
    float size;
    friend void PrintTo(const FastBodyCase& c, std::ostream* out) { *out << c.name << " of size " << c.size; }
};

class FastBodyTest : public PhysicsTest, public ::testing::WithParamInterface<FastBodyCase> {};

TEST_P(FastBodyTest, SmallBodyAtTwentyUnitsPerSecondStopsOnThinGround) {
    StaticBox("Floor", {0, -0.05f, 0}, {10, 0.1f, 10});
    Rigidbody* body = GetParam().name == std::string("sphere")
                          ? Ball("Body", {0, 2, 0}, GetParam().size)
                          : Crate("Body", {0, 2, 0}, Vec3::One() * GetParam().size);
    body->SetVelocity({0, -20, 0});
    Steps(60);
    EXPECT_GT(body->GetTransform()->Position().y, 0.0f);
    EXPECT_LT(body->GetTransform()->Position().y, GetParam().size * 1.2f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FastBodyTest,
                         ::testing::Values(FastBodyCase{"sphere", 0.1f}, FastBodyCase{"box", 0.15f},
                                           FastBodyCase{"sphere", 0.04f}),
                         [](const auto& info) {
                             return std::string(info.param.name) + std::to_string(info.index);
                         });

// Runs a small scripted scene and hashes where everything ends up.
std::uint64_t RunScriptedScene() {
    testing::TestWorld t;
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    (void)physics;
    GameObject* ground = t.Create("Ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* object = t.Create("Body");
        object->GetTransform()->SetPosition({(i % 4) * 0.6f - 1.0f, 1.0f + i * 0.7f, (i / 4) * 0.3f});
        object->GetTransform()->SetEulerAngles({i * 13.0f, i * 7.0f, 0});
        if (i % 2 == 0) {
            object->AddComponent<BoxCollider>()->SetSize({0.5f, 0.4f, 0.6f});
        } else {
            object->AddComponent<SphereCollider>()->SetRadius(0.3f);
        }
        bodies.push_back(object->AddComponent<Rigidbody>());
    }
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (int step = 0; step < 150; ++step) {
        if (step == 40) {
            bodies[3]->AddForce({5, 0, 0}, ForceMode::VelocityChange);
        }
        t.world.Step(0.02f);
    }
    for (Rigidbody* body : bodies) {
        Vec3 p = body->GetTransform()->Position();
        Quat q = body->GetTransform()->Rotation();
        for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            mix(value);
        }
    }
    return hash;
}

TEST(PhysicsDeterminismTest, SameInputGivesTheSameRun) {
    EXPECT_EQ(RunScriptedScene(), RunScriptedScene());
}

}  // namespace
}  // namespace isles
