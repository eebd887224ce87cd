#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/utils/ColliderExtensionMethods.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

class ColliderExtensionMethodsTest : public ::testing::Test {
protected:
    // A wide slab whose top face passes through the origin, tilted by slope degrees about z.
    void Ground(float slope) {
        GameObject* ground = t.Create("Ground");
        Quat tilt = Quat::Euler(0, 0, slope);
        ground->GetTransform()->SetPositionAndRotation(tilt * Vec3{0, -0.5f, 0}, tilt);
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    }
    // A capsule of radius 0.5 and height 2 whose lower end touches the ground of that slope, lifted
    // by gap along the vertical.
    CapsuleCollider* Capsule(float slope, float gap = 0.0f) {
        Vec3 normal = Quat::Euler(0, 0, slope) * Vec3::Up();
        GameObject* object = t.Create("Capsule");
        object->GetTransform()->SetPosition(normal * 0.5f + Vec3{0, 0.5f + gap, 0});
        return object->AddComponent<CapsuleCollider>();
    }
    SphereCollider* Sphere(float slope, float gap = 0.0f) {
        Vec3 normal = Quat::Euler(0, 0, slope) * Vec3::Up();
        GameObject* object = t.Create("Sphere");
        object->GetTransform()->SetPosition(normal * 0.5f + Vec3{0, gap, 0});
        return object->AddComponent<SphereCollider>();
    }

    testing::TestWorld t;
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
};

TEST_F(ColliderExtensionMethodsTest, ABodyRestingOnFlatGroundIsGrounded) {
    Ground(0);
    CapsuleCollider* capsule = Capsule(0, 1.0f);
    auto* body = capsule->GetGameObject()->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(ColliderExtensionMethods::IsGrounded(*capsule, 45));
    for (int i = 0; i < 100; ++i) {
        t.world.Step(0.02f);
    }
    ASSERT_NEAR(capsule->GetTransform()->Position().y, 1.0f, 0.01f);
    EXPECT_TRUE(ColliderExtensionMethods::IsGrounded(*capsule, 45));
}

struct GroundCase {
    const char* name;
    float slope;
    float slopeLimit;
    float gap;
    bool grounded;
    friend void PrintTo(const GroundCase& c, std::ostream* out) { *out << c.name; }
};

class GroundTest : public ColliderExtensionMethodsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTest, CapsuleAndSphereAgree) {
    const GroundCase& c = GetParam();
    Ground(c.slope);
    CapsuleCollider* capsule = Capsule(c.slope, c.gap);
    SphereCollider* sphere = Sphere(c.slope, c.gap);
    sphere->GetTransform()->Translate({0, 0, 3}, Space::World);
    EXPECT_EQ(ColliderExtensionMethods::IsGrounded(*capsule, c.slopeLimit), c.grounded);
    EXPECT_EQ(ColliderExtensionMethods::IsGrounded(*sphere, c.slopeLimit), c.grounded);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundTest,
                         ::testing::Values(GroundCase{"FlatTouching", 0, 45, 0, true},
                                           GroundCase{"FlatWithinTolerance", 0, 45, 0.009f, true},
                                           GroundCase{"FlatTooHigh", 0, 45, 0.011f, false},
                                           GroundCase{"FlatWithNoSlopeAllowed", 0, 0, 0, false},
                                           GroundCase{"SlopeTouching", 25, 30, 0, true},
                                           GroundCase{"SlopeAboveTheLimit", 25, 20, 0, false},
                                           GroundCase{"SlopeTooHigh", 25, 30, 0.03f, false},
                                           GroundCase{"NothingBelowWithinFiveRadii", 0, 45, 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderExtensionMethodsTest, ASlopeExactlyAtTheLimitIsTooSteep) {
    Ground(25);
    CapsuleCollider* capsule = Capsule(25);
    Vec3 up = capsule->GetTransform()->Up();
    auto below = physics.Raycast(capsule->GetTransform()->Position(), -up);
    ASSERT_TRUE(below);
    float slope = Vec3::Angle(below->normal, up);
    EXPECT_NEAR(slope, 25.0f, 0.01f);
    EXPECT_FALSE(ColliderExtensionMethods::IsGrounded(*capsule, slope));
    EXPECT_TRUE(ColliderExtensionMethods::IsGrounded(*capsule, slope + 0.01f));
}

TEST_F(ColliderExtensionMethodsTest, ScaleAndTriggersBelowCountAsTheRulesSay) {
    Ground(0);
    // Scaled twice along x, the radius counts double: the cast reaches 5 scaled radii.
    SphereCollider* sphere = Sphere(0, 0.0f);
    sphere->GetTransform()->SetLocalScale({2, 2, 2});
    sphere->GetTransform()->SetPosition({0, 1.0f, 0});
    EXPECT_TRUE(ColliderExtensionMethods::IsGrounded(*sphere, 45));
    // A trigger volume the ray starts inside is passed through.
    GameObject* zone = t.Create("Zone");
    zone->AddComponent<BoxCollider>()->SetSize({10, 10, 10});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    EXPECT_TRUE(ColliderExtensionMethods::IsGrounded(*sphere, 45));
}

}  // namespace
}  // namespace isles
