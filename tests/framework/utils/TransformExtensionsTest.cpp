#include <gtest/gtest.h>

#include <cmath>

#include "framework/utils/ExtensionMethods.h"
#include "framework/utils/SceneObjectExtensionMethods.h"
#include "framework/utils/VectorExtensionMethods.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A parent that is moved, turned and scaled, so that world and local values differ.
struct Rig {
    TestWorld t;
    GameObject* parent = t.Create("Parent");
    GameObject* child = t.Create("Child", parent->GetTransform());
    GameObject* grandchild = t.Create("Grandchild", child->GetTransform());

    Rig() {
        parent->GetTransform()->SetPosition({10, 0, 0});
        parent->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
        parent->GetTransform()->SetLocalScale({2, 2, 2});
        child->GetTransform()->SetLocalPosition({1, 2, 3});
        grandchild->GetTransform()->SetLocalPosition({1, 1, 1});
    }
};

TEST(TransformExtensions, DirectionTowardsTheOwnPositionIsNotANumber) {
    Rig rig;
    Transform& child = *rig.child->GetTransform();
    Vec3 direction = ExtensionMethods::GetDirectionTo(child, child.Position());
    EXPECT_TRUE(std::isnan(direction.x) && std::isnan(direction.y) && std::isnan(direction.z));
    ExpectNear(ExtensionMethods::GetDirectionTo(*rig.parent->GetTransform(), Vec3(10, 0, 5)), {0, 0, 1});
    EXPECT_FLOAT_EQ(ExtensionMethods::GetDistanceTo(*rig.parent->GetTransform(), child),
                    (child.Position() - Vec3(10, 0, 0)).Length());
}

TEST(TransformExtensions, WorldSettersChangeWorldValuesAndLocalSettersLocalOnes) {
    Rig rig;
    Transform& child = *rig.child->GetTransform();
    Vec3 before = child.Position();
    ExtensionMethods::SetPositionX(child, 5);
    ExpectNear(child.Position(), {5, before.y, before.z});
    ExtensionMethods::AddY(child, 1);
    ExpectNear(child.Position(), {5, before.y + 1, before.z});
    ExtensionMethods::SetLocalPositionZ(child, 7);
    EXPECT_FLOAT_EQ(child.LocalPosition().z, 7);
    ExtensionMethods::SetScaleY(child, 3);
    ExpectNear(child.LocalScale(), {1, 3, 1});
    ExtensionMethods::SetEulerAnglesY(child, 45);
    EXPECT_NEAR(child.EulerAngles().y, 45, 1e-3f);
}

TEST(TransformExtensions, ResetsWorkInWorldSpaceAndChain) {
    Rig rig;
    Transform& child = *rig.child->GetTransform();
    child.SetLocalScale({4, 4, 4});
    child.SetLocalRotation(Quat::Euler(30, 0, 0));
    Transform& same = ExtensionMethods::Reset(child);
    EXPECT_EQ(&same, &child);
    ExpectNear(child.Position(), Vec3::Zero());
    EXPECT_NEAR(Quat::Angle(child.Rotation(), Quat::Identity()), 0, 1e-2f);
    ExpectNear(child.LocalScale(), Vec3::One());
}

TEST(TransformExtensions, ResetChildPositionsDescendsOnlyWhenAsked) {
    Rig rig;
    Transform& parent = *rig.parent->GetTransform();
    ExtensionMethods::ResetChildPositions(parent, false);
    ExpectNear(rig.child->GetTransform()->Position(), Vec3::Zero());
    EXPECT_GT(rig.grandchild->GetTransform()->Position().Length(), 0.1f);
    ExtensionMethods::ResetChildPositions(parent, true);
    ExpectNear(rig.grandchild->GetTransform()->Position(), Vec3::Zero());
}

TEST(TransformExtensions, SetChildLayersLeavesTheOwnObjectAndDescendsWhenAsked) {
    Rig rig;
    ExtensionMethods::SetChildLayers(*rig.parent->GetTransform(), 7, false);
    EXPECT_EQ(rig.parent->Layer(), 0);
    EXPECT_EQ(rig.child->Layer(), 7);
    EXPECT_EQ(rig.grandchild->Layer(), 0);
    ExtensionMethods::SetChildLayers(*rig.parent->GetTransform(), 9, true);
    EXPECT_EQ(rig.parent->Layer(), 0);
    EXPECT_EQ(rig.grandchild->Layer(), 9);
}

TEST(TransformExtensions, AddChildrenAndMoveChildrensKeepWorldPlacement) {
    Rig rig;
    GameObject* loose = rig.t.Create("Loose");
    loose->GetTransform()->SetPosition({1, 2, 3});
    ExtensionMethods::AddChildren(*rig.parent->GetTransform(), std::vector<GameObject*>{loose});
    EXPECT_EQ(loose->GetTransform()->Parent(), rig.parent->GetTransform());
    ExpectNear(loose->GetTransform()->Position(), {1, 2, 3});

    GameObject* target = rig.t.Create("Target");
    Vec3 childWorld = rig.child->GetTransform()->Position();
    SceneObjectExtensionMethods::MoveChildrens(*rig.parent, *target);
    EXPECT_EQ(rig.parent->GetTransform()->ChildCount(), 0);
    ASSERT_EQ(target->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(target->GetTransform()->GetChild(0), rig.child->GetTransform());
    EXPECT_EQ(target->GetTransform()->GetChild(1), loose->GetTransform());
    ExpectNear(rig.child->GetTransform()->Position(), childWorld);
}

TEST(VectorExtensions, ClosestPointIsTheFirstOfTheNearestAndZeroForNone) {
    EXPECT_EQ(VectorExtensionMethods::GetClosest({5, 5, 5}, {}), Vec3::Zero());
    EXPECT_EQ(VectorExtensionMethods::GetClosest({0, 0, 0}, {{3, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {2, 0, 0}}),
              Vec3(1, 0, 0));
    EXPECT_EQ(VectorExtensionMethods::GetMidPoint({0, 2, 4}, {2, 4, 6}), Vec3(1, 3, 5));
}

TEST(VectorExtensions, NegatedAxesFollowTheTransform) {
    TestWorld t;
    Transform& turned = *t.Create("Turned")->GetTransform();
    turned.SetRotation(Quat::Euler(0, 90, 0));
    ExpectNear(VectorExtensionMethods::backward(turned), -turned.Forward());
    ExpectNear(VectorExtensionMethods::backward(turned), {-1, 0, 0});
    ExpectNear(VectorExtensionMethods::left(turned), {0, 0, 1});
    ExpectNear(VectorExtensionMethods::down(turned), {0, -1, 0});
}

}  // namespace
}  // namespace isles
