#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/utils/RigidbodyExtensionMethods.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

class RigidbodyExtensionMethodsTest : public ::testing::Test {
protected:
    void SetUp() override { PhysicsWorld::Of(t.world).SetGravity({}); }

    Rigidbody* Body(Vec3 position, float mass = 1.0f) {
        GameObject* object = t.Create("Body");
        object->GetTransform()->SetPosition(position);
        object->AddComponent<SphereCollider>();
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
    void Step() { t.world.Step(0.02f); }

    testing::TestWorld t;
};

TEST_F(RigidbodyExtensionMethodsTest, ChangeDirectionKeepsTheSpeed) {
    Rigidbody* body = Body({});
    body->SetVelocity({3, 0, 4});
    RigidbodyExtensionMethods::ChangeDirection(*body, {0, 1, 0});
    EXPECT_EQ(body->Velocity(), Vec3(0, 5, 0));
}

TEST_F(RigidbodyExtensionMethodsTest, JumpChangesTheVelocityAlongTheBodysUpAxisWhateverTheMass) {
    Rigidbody* light = Body({0, 0, 0}, 1.0f);
    Rigidbody* heavy = Body({5, 0, 0}, 50.0f);
    heavy->GetTransform()->SetEulerAngles({0, 0, 90});
    Step();
    RigidbodyExtensionMethods::Jump(*light, 4.0f);
    RigidbodyExtensionMethods::Jump(*heavy, 4.0f);
    EXPECT_NEAR(light->Velocity().y, 4.0f, 1e-5f);
    EXPECT_NEAR(heavy->Velocity().x, -4.0f, 1e-5f);
    EXPECT_NEAR(heavy->Velocity().y, 0.0f, 1e-5f);
}

TEST_F(RigidbodyExtensionMethodsTest, FreezeOperationsReplaceEveryConstraint) {
    Rigidbody* body = Body({});
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationZ);
    RigidbodyExtensionMethods::FreezePosition(*body);
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezePosition);
    RigidbodyExtensionMethods::FreezeRotation(*body);
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({1, 0, 0});
    Step();
    EXPECT_GT(body->GetTransform()->Position().x, 0.0f);
    RigidbodyExtensionMethods::FreezeAll(*body);
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeAll);
}

struct RotateCase {
    const char* name;
    Space space;
    bool byAxis;
    // The rotation the body ends at, from a start of 90 degrees about y.
    Quat expected;
    friend void PrintTo(const RotateCase& c, std::ostream* out) { *out << c.name; }
};

class RotateTest : public RigidbodyExtensionMethodsTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, RotateMovesTheBodyToItsRotationFollowedByTheTurn) {
    Rigidbody* body = Body({});
    body->SetIsKinematic(true);
    body->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
    Step();
    const RotateCase& c = GetParam();
    if (c.byAxis) {
        RigidbodyExtensionMethods::Rotate(*body, Vec3{0, 0, 1}, 30.0f, c.space);
    } else {
        RigidbodyExtensionMethods::Rotate(*body, 0.0f, 0.0f, 30.0f, c.space);
    }
    // A physics move: the transform turns with the next step.
    EXPECT_NEAR(Quat::Angle(body->GetTransform()->Rotation(), Quat::Euler(0, 90, 0)), 0.0f, 1e-3f);
    Step();
    EXPECT_NEAR(Quat::Angle(body->GetTransform()->Rotation(), c.expected), 0.0f, 0.05f);
}

// In self space the angles (30 about z) are turned by the 90 degree yaw into 30 about x first.
INSTANTIATE_TEST_SUITE_P(
    Spaces, RotateTest,
    ::testing::Values(
        RotateCase{"EulerWorld", Space::World, false, Quat::Euler(0, 90, 0) * Quat::Euler(0, 0, 30)},
        RotateCase{"EulerSelf", Space::Self, false, Quat::Euler(0, 90, 0) * Quat::Euler(30, 0, 0)},
        RotateCase{"AxisWorld", Space::World, true, Quat::Euler(0, 90, 0) * Quat::AngleAxis(30, {0, 0, 1})},
        RotateCase{"AxisSelf", Space::Self, true, Quat::Euler(0, 90, 0) * Quat::AngleAxis(30, {1, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace isles
