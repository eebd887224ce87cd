#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/MathExpect.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::SameRotation;
using testing::TestWorld;
using testing::VecNear;

std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (Transform* child : t.Children()) {
        names.push_back(child->GetGameObject()->Name());
    }
    return names;
}

std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (Transform* root : scene.Roots()) {
        names.push_back(root->GetGameObject()->Name());
    }
    return names;
}

// A rotated, scaled chain: Grand turned 90 about y with scale 2, Parent pitched 90 with a
// non-uniform scale, Child one unit up in Parent.
class TransformChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        grand = t.Create("Grand")->GetTransform();
        grand->SetLocalPosition({1, 2, 3});
        grand->SetLocalRotation(Quat::Euler(0, 90, 0));
        grand->SetLocalScale({2, 2, 2});
        parent = t.Create("Parent", grand)->GetTransform();
        parent->SetLocalPosition({1, 0, 0});
        parent->SetLocalRotation(Quat::Euler(90, 0, 0));
        parent->SetLocalScale({1, 3, 1});
        child = t.Create("Child", parent)->GetTransform();
        child->SetLocalPosition({0, 1, 0});
    }

    TestWorld t;
    Transform* grand = nullptr;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformChainTest, WorldPlacementComposesThroughTheChain) {
    // (0,1,0) scaled by (1,3,1), pitched to (0,0,3), moved to (1,0,3); scaled by 2 to (2,0,6),
    // headed 90 to (6,0,-2), moved to (7,2,1).
    EXPECT_TRUE(VecNear(child->Position(), {7, 2, 1}));
    EXPECT_TRUE(SameRotation(child->Rotation(), Quat::Euler(90, 90, 0)));
    EXPECT_TRUE(VecNear(child->Forward(), Vec3::Down()));
    EXPECT_TRUE(VecNear(child->Up(), Vec3::Right()));
    EXPECT_TRUE(VecNear(child->LossyScale(), {2, 6, 2}));
    EXPECT_TRUE(VecNear(parent->TransformPoint({0, 1, 0}), child->Position()));
    EXPECT_TRUE(VecNear(parent->InverseTransformPoint({7, 2, 1}), {0, 1, 0}));
    EXPECT_TRUE(VecNear(parent->TransformVector({0, 1, 0}), {6, 0, 0}));
    EXPECT_TRUE(VecNear(parent->InverseTransformVector({6, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(VecNear(parent->TransformDirection(Vec3::Up()), Vec3::Right()));
    EXPECT_TRUE(VecNear(parent->InverseTransformDirection(Vec3::Right()), Vec3::Up()));
}

TEST_F(TransformChainTest, SettingWorldPlacementSolvesForLocal) {
    child->SetPosition({1, 2, 3});
    EXPECT_TRUE(VecNear(child->Position(), {1, 2, 3}));
    EXPECT_TRUE(VecNear(child->LocalPosition(), parent->InverseTransformPoint({1, 2, 3})));
    child->SetRotation(Quat::Euler(0, 45, 0));
    EXPECT_TRUE(SameRotation(child->Rotation(), Quat::Euler(0, 45, 0)));
    child->SetEulerAngles({10, 20, 30});
    EXPECT_TRUE(VecNear(child->EulerAngles(), {10, 20, 30}, 2e-3f));
    child->SetPositionAndRotation({0, 0, 0}, Quat::Identity());
    EXPECT_TRUE(VecNear(child->Position(), {0, 0, 0}));
    EXPECT_TRUE(SameRotation(child->Rotation(), Quat::Identity()));
}

TEST_F(TransformChainTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    Vec3 position = child->Position();
    Quat rotation = child->Rotation();
    child->SetParent(grand);
    EXPECT_TRUE(VecNear(child->Position(), position));
    EXPECT_TRUE(SameRotation(child->Rotation(), rotation));
    // Child is not turned against Parent, so its world scale is exact and survives the move.
    EXPECT_TRUE(VecNear(child->LossyScale(), {2, 6, 2}));
    EXPECT_TRUE(VecNear(child->LocalScale(), {1, 3, 1}));
    EXPECT_EQ(child->Parent(), grand);

    child->SetParent(nullptr);
    EXPECT_TRUE(VecNear(child->Position(), position));
    EXPECT_TRUE(SameRotation(child->Rotation(), rotation));
    EXPECT_TRUE(VecNear(child->LocalPosition(), position));

    Transform* mover = t.Create("Mover")->GetTransform();
    mover->SetLocalPosition({0, 1, 0});
    mover->SetLocalRotation(Quat::Euler(0, 30, 0));
    mover->SetParent(grand, false);
    EXPECT_TRUE(VecNear(mover->LocalPosition(), {0, 1, 0}));
    EXPECT_TRUE(SameRotation(mover->LocalRotation(), Quat::Euler(0, 30, 0)));
    EXPECT_TRUE(VecNear(mover->Position(), {1, 4, 3}));
    EXPECT_TRUE(SameRotation(mover->Rotation(), Quat::Euler(0, 120, 0)));
}

TEST_F(TransformChainTest, RefusesToParentUnderItselfOrADescendant) {
    for (Transform* target : {child, parent}) {
        t.log.Clear();
        parent->SetParent(target);
        EXPECT_EQ(parent->Parent(), grand);
        EXPECT_EQ(t.log.Count(LogLevel::Error), 1u);
    }
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "'Parent' cannot become a child of its own descendant"));
    EXPECT_THAT(ChildNames(*parent), ElementsAre("Child"));
    EXPECT_THAT(ChildNames(*grand), ElementsAre("Parent"));
    EXPECT_TRUE(VecNear(child->Position(), {7, 2, 1}));
}

TEST(TransformTest, ChildrenKeepOrderAndSiblingIndex) {
    TestWorld t;
    Transform* root = t.Create("Root")->GetTransform();
    for (const char* name : {"A", "B", "C"}) {
        t.Create(name, root);
    }
    EXPECT_THAT(ChildNames(*root), ElementsAre("A", "B", "C"));
    Transform* a = root->GetChild(0);
    Transform* c = root->GetChild(2);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(*root), ElementsAre("C", "A", "B"));
    a->SetAsLastSibling();
    EXPECT_THAT(ChildNames(*root), ElementsAre("C", "B", "A"));
    a->SetSiblingIndex(1);
    EXPECT_THAT(ChildNames(*root), ElementsAre("C", "A", "B"));
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(-5);
    EXPECT_THAT(ChildNames(*root), ElementsAre("A", "C", "B"));
    EXPECT_EQ(root->ChildCount(), 3);

    // Reparenting appends at the end of the new parent; leaving makes a new last root.
    Transform* other = t.Create("Other")->GetTransform();
    t.Create("X", other);
    a->SetParent(other);
    EXPECT_THAT(ChildNames(*other), ElementsAre("X", "A"));
    EXPECT_THAT(ChildNames(*root), ElementsAre("C", "B"));
    c->SetParent(nullptr);
    EXPECT_THAT(RootNames(t.scene()), ElementsAre("Root", "Other", "C"));
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_THAT(RootNames(t.scene()), ElementsAre("C", "Root", "Other"));
    EXPECT_EQ(a->Root(), other);
    EXPECT_TRUE(a->IsChildOf(*other));
    EXPECT_FALSE(other->IsChildOf(*a));
}

TEST(TransformTest, FindsDescendantsByPath) {
    TestWorld t;
    Transform* player = t.Create("Player")->GetTransform();
    Transform* body = t.Create("Body", player)->GetTransform();
    Transform* hand = t.Create("Hand", body)->GetTransform();
    t.Create("Hand", player);
    EXPECT_EQ(player->Find("Body/Hand"), hand);
    EXPECT_EQ(player->Find("Body"), body);
    EXPECT_EQ(player->Find("Hand"), player->GetChild(1));
    EXPECT_EQ(player->Find("Body/Foot"), nullptr);
    EXPECT_EQ(player->Find("Hand/Body"), nullptr);
    EXPECT_EQ(player->Find("Body/"), nullptr);
    EXPECT_EQ(t.scene().FindObject("Player/Body/Hand"), hand->GetGameObject());
    EXPECT_EQ(t.scene().FindObject("Player"), player->GetGameObject());
    EXPECT_EQ(t.scene().FindObject("Body"), nullptr);
}

TEST(TransformTest, TranslateRotateAndLookAt) {
    TestWorld t;
    Transform* tr = t.Create("T")->GetTransform();
    tr->SetRotation(Quat::Euler(0, 90, 0));
    tr->Translate({0, 0, 2});
    EXPECT_TRUE(VecNear(tr->Position(), {2, 0, 0}));
    tr->Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(VecNear(tr->Position(), {2, 0, 2}));
    // Self space turns about the object's own right axis, world space about the world's axes.
    tr->Rotate({90, 0, 0}, Space::Self);
    EXPECT_TRUE(VecNear(tr->Forward(), Vec3::Down()));
    tr->SetRotation(Quat::Euler(0, 90, 0));
    tr->Rotate(Vec3::Forward(), 90, Space::World);
    EXPECT_TRUE(VecNear(tr->Forward(), Vec3::Up()));
    tr->SetPosition({0, 0, 0});
    tr->LookAt({0, 0, -5});
    EXPECT_TRUE(VecNear(tr->Forward(), Vec3::Back()));
    EXPECT_TRUE(VecNear(tr->Up(), Vec3::Up()));
    tr->SetForward({1, 0, 0});
    EXPECT_TRUE(VecNear(tr->Right(), Vec3::Back()));
}

}  // namespace
}  // namespace isles
