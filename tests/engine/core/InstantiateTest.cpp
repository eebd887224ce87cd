#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/HookProbe.h"
#include "tests/support/MathExpect.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::CallRecorder;
using ::testing::ElementsAre;
using testing::HookProbe;
using ::testing::IsEmpty;
using testing::SameRotation;
using testing::TestWorld;
using testing::VecNear;

// A probe with editor fields, references among them.
class Holder : public HookProbe {
public:
    static void Describe(ClassInfo<Holder>& c) {
        c.Base<HookProbe>();
        c.Field("_count", &Holder::count);
        c.Field("_target", &Holder::target);
        c.Field("_partner", &Holder::partner);
        c.Field("_anchor", &Holder::anchor);
        c.Field("_list", &Holder::list);
    }

    int count = 0;
    // Not an editor field: copied by the copy constructor all the same.
    std::string label;
    GameObject* target = nullptr;
    Holder* partner = nullptr;
    Transform* anchor = nullptr;
    std::vector<Holder*> list;
};

// A component that cannot be copied.
class Unique : public Component {
public:
    static void Describe(ClassInfo<Unique>& c) { c.Base<Component>(); }
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};

std::vector<std::string> ChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (Transform* child : object.GetTransform()->Children()) {
        names.push_back(child->GetGameObject()->Name());
    }
    return names;
}

GameObject* Child(const GameObject& object, int index) {
    return object.GetTransform()->GetChild(index)->GetGameObject();
}

// Original: Root(Holder) / { Arm(Holder; layer 7, placed) / { Hand(Holder) }, Hidden(inactive; Holder) },
// plus an Outsider(Holder) elsewhere in the scene.
class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() {
        root = t.Create("Root");
        rootHolder = HookProbe::Add<Holder>(root, calls, "root");
        arm = t.Create("Arm", root->GetTransform());
        arm->SetLayer(7);
        arm->GetTransform()->SetLocalPosition({1, 0, 0});
        arm->GetTransform()->SetLocalRotation(Quat::Euler(0, 90, 0));
        arm->GetTransform()->SetLocalScale({2, 2, 2});
        armHolder = HookProbe::Add<Holder>(arm, calls, "arm");
        hand = t.Create("Hand", arm->GetTransform());
        hand->GetTransform()->SetLocalPosition({0, 0, 1});
        handHolder = HookProbe::Add<Holder>(hand, calls, "hand");
        hidden = t.Create("Hidden", root->GetTransform());
        hidden->SetActive(false);
        HookProbe::Add<Holder>(hidden, calls, "hidden");
        outsider = HookProbe::Add<Holder>(t.Create("Outsider"), calls, "outsider");

        rootHolder->count = 3;
        rootHolder->label = "chief";
        rootHolder->target = arm;
        rootHolder->partner = handHolder;
        rootHolder->anchor = hand->GetTransform();
        rootHolder->list = {armHolder, outsider, nullptr};
        handHolder->partner = outsider;
        handHolder->target = root;
        calls.calls.clear();
    }

    CallRecorder calls;
    TestWorld t;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    GameObject* hidden = nullptr;
    Holder* rootHolder = nullptr;
    Holder* armHolder = nullptr;
    Holder* handHolder = nullptr;
    Holder* outsider = nullptr;
};

TEST_F(InstantiateTest, CopiesTheTreeWithItsComponentsAndPlacement) {
    std::size_t before = t.scene().ObjectCount();
    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(t.scene().ObjectCount(), before + 4);
    EXPECT_EQ(copy->Name(), "Root");
    EXPECT_EQ(copy->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(t.scene().Roots().back(), copy->GetTransform());
    EXPECT_THAT(ChildNames(*copy), ElementsAre("Arm", "Hidden"));
    GameObject* armCopy = Child(*copy, 0);
    EXPECT_THAT(ChildNames(*armCopy), ElementsAre("Hand"));
    EXPECT_EQ(armCopy->Layer(), 7);
    EXPECT_TRUE(VecNear(armCopy->GetTransform()->LocalPosition(), {1, 0, 0}));
    EXPECT_TRUE(SameRotation(armCopy->GetTransform()->LocalRotation(), Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(VecNear(armCopy->GetTransform()->LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(VecNear(Child(*armCopy, 0)->GetTransform()->Position(), hand->GetTransform()->Position()));

    auto* holderCopy = copy->GetComponent<Holder>();
    ASSERT_NE(holderCopy, nullptr);
    EXPECT_NE(holderCopy, rootHolder);
    EXPECT_EQ(holderCopy->count, 3);
    EXPECT_EQ(holderCopy->label, "chief");
    EXPECT_EQ(holderCopy->tag, "root");
    EXPECT_EQ(holderCopy->GetGameObject(), copy);
    EXPECT_NE(holderCopy->InstanceId(), rootHolder->InstanceId());
    EXPECT_EQ(copy->Components().size(), root->Components().size());
    // The original is untouched.
    EXPECT_THAT(ChildNames(*root), ElementsAre("Arm", "Hidden"));
    EXPECT_EQ(rootHolder->partner, handHolder);
}

TEST_F(InstantiateTest, ReferencesInsideTheTreePointIntoTheCopy) {
    GameObject* copy = Instantiate(*root);
    GameObject* armCopy = Child(*copy, 0);
    GameObject* handCopy = Child(*armCopy, 0);
    auto* holderCopy = copy->GetComponent<Holder>();
    auto* armHolderCopy = armCopy->GetComponent<Holder>();
    auto* handHolderCopy = handCopy->GetComponent<Holder>();
    EXPECT_EQ(holderCopy->target, armCopy);
    EXPECT_EQ(holderCopy->partner, handHolderCopy);
    EXPECT_EQ(holderCopy->anchor, handCopy->GetTransform());
    EXPECT_THAT(holderCopy->list, ElementsAre(armHolderCopy, outsider, nullptr));
    // References leaving the tree keep pointing where they pointed.
    EXPECT_EQ(handHolderCopy->partner, outsider);
    EXPECT_EQ(handHolderCopy->target, copy);
    EXPECT_EQ(armHolderCopy->partner, nullptr);
}

TEST_F(InstantiateTest, AwakeRunsOnTheCopyOnceTheWholeTreeExists) {
    std::string seen;
    rootHolder->On("Awake", [&](HookProbe& self) {
        auto& holder = static_cast<Holder&>(self);
        seen = holder.partner->GetGameObject()->Name() + " in copy: " +
               (holder.partner->GetTransform()->IsChildOf(*self.GetTransform()) ? "yes" : "no");
    });
    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(seen, "Hand in copy: yes");
    EXPECT_THAT(calls.Only({"Awake", "Start"}), ElementsAre("root.Awake", "arm.Awake", "hand.Awake"));
    // The inactive child stays inactive and uncreated until it is activated.
    GameObject* hiddenCopy = Child(*copy, 1);
    EXPECT_FALSE(hiddenCopy->ActiveSelf());
    calls.calls.clear();
    hiddenCopy->SetActive(true);
    EXPECT_THAT(calls.calls, ElementsAre("hidden.Awake", "hidden.OnEnable"));
    EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(InstantiateTest, PositionAndRotationAreInPlaceBeforeAwake) {
    Vec3 awakePosition;
    Vec3 awakeHandPosition;
    rootHolder->On("Awake", [&](HookProbe& self) {
        awakePosition = self.GetTransform()->Position();
        awakeHandPosition = static_cast<Holder&>(self).anchor->Position();
    });
    root->GetTransform()->SetPosition({9, 9, 9});
    GameObject* copy = Instantiate(*root, {5, 0, 0}, Quat::Euler(0, 90, 0));
    EXPECT_TRUE(VecNear(awakePosition, {5, 0, 0}));
    // The hand sits 3 units along the root's +x (Arm at 1, then 2 along Arm's turned and scaled
    // forward), which the heading of 90 turns to -z.
    EXPECT_TRUE(VecNear(awakeHandPosition, {5, 0, -3}));
    EXPECT_TRUE(SameRotation(copy->GetTransform()->Rotation(), Quat::Euler(0, 90, 0)));
}

TEST_F(InstantiateTest, UnderAParentTheLocalPlacementIsKept) {
    GameObject* holderObject = t.Create("Holder");
    holderObject->GetTransform()->SetPosition({0, 10, 0});
    root->GetTransform()->SetLocalPosition({1, 1, 1});
    GameObject* copy = Instantiate(*root, holderObject->GetTransform());
    EXPECT_EQ(copy->GetTransform()->Parent(), holderObject->GetTransform());
    EXPECT_TRUE(VecNear(copy->GetTransform()->LocalPosition(), {1, 1, 1}));
    EXPECT_TRUE(VecNear(copy->GetTransform()->Position(), {1, 11, 1}));

    GameObject* placed = Instantiate(*root, {0, 0, 0}, Quat::Identity(), holderObject->GetTransform());
    EXPECT_EQ(placed->GetTransform()->Parent(), holderObject->GetTransform());
    EXPECT_TRUE(VecNear(placed->GetTransform()->Position(), {0, 0, 0}));
    EXPECT_TRUE(VecNear(placed->GetTransform()->LocalPosition(), {0, -10, 0}));
}

TEST_F(InstantiateTest, UnderAParentInsideTheOriginalTheTreeIsCopiedOnce) {
    std::size_t before = t.scene().ObjectCount();
    GameObject* copy = Instantiate(*root, hand->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(t.scene().ObjectCount(), before + 4);
    EXPECT_EQ(copy->GetTransform()->Parent(), hand->GetTransform());
    EXPECT_THAT(ChildNames(*copy), ElementsAre("Arm", "Hidden"));
    EXPECT_THAT(ChildNames(*Child(*copy, 0)), ElementsAre("Hand"));
    EXPECT_EQ(Child(*Child(*copy, 0), 0)->GetTransform()->ChildCount(), 0);
    EXPECT_THAT(ChildNames(*hand), ElementsAre("Root"));
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopy) {
    root->SetActive(false);
    calls.calls.clear();
    GameObject* copy = Instantiate(*root);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_THAT(calls.calls, IsEmpty());
    copy->SetActive(true);
    EXPECT_THAT(calls.Only({"Awake"}), ElementsAre("root.Awake", "arm.Awake", "hand.Awake"));
}

TEST_F(InstantiateTest, DisabledComponentsStayDisabled) {
    armHolder->SetEnabled(false);
    calls.calls.clear();
    GameObject* copy = Instantiate(*root);
    EXPECT_FALSE(Child(*copy, 0)->GetComponent<Holder>()->Enabled());
    EXPECT_THAT(calls.Only({"Awake", "OnEnable"}),
                ElementsAre("root.Awake", "root.OnEnable", "arm.Awake", "hand.Awake", "hand.OnEnable"));
}

TEST_F(InstantiateTest, PrefabsFromAStoreSceneComeAliveInTheActiveScene) {
    Scene store(t.world, "Prefabs", -1, false);
    GameObject* prefab = store.CreateObject("Enemy");
    HookProbe::Add(prefab, calls, "enemy");
    EXPECT_THAT(calls.calls, IsEmpty());
    GameObject* copy = Instantiate(*prefab);
    EXPECT_EQ(copy->GetScene(), &t.scene());
    EXPECT_THAT(calls.calls, ElementsAre("enemy.Awake", "enemy.OnEnable"));
    t.Frames(1);
    EXPECT_EQ(calls.Only({"Start"}).back(), "enemy.Start");
    EXPECT_EQ(store.ObjectCount(), 1u);
}

TEST_F(InstantiateTest, ComponentsThatCannotBeCopiedAreLeftOut) {
    arm->AddComponent<Unique>();
    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(Child(*copy, 0)->GetComponent<Unique>(), nullptr);
    EXPECT_NE(Child(*copy, 0)->GetComponent<Holder>(), nullptr);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "Unique on 'Arm' cannot be copied; the instance of 'Root' goes without it."));
}

TEST(ReferenceFieldTest, FilesNameReferencesByPath) {
    TestWorld t;
    GameObject* player = t.Create("Player");
    GameObject* hand = t.Create("Hand", player->GetTransform());
    auto* holder = player->AddComponent<Holder>();
    const FieldInfo* target = holder->Class().FindField("_target");
    const FieldInfo* anchor = holder->Class().FindField("_anchor");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(anchor, nullptr);
    holder->target = hand;
    holder->anchor = hand->GetTransform();
    EXPECT_EQ(target->write(*holder), nlohmann::json("Player/Hand"));
    EXPECT_EQ(anchor->write(*holder), nlohmann::json("Player/Hand"));
    holder->target = nullptr;
    EXPECT_TRUE(target->write(*holder).is_null());

    FieldReadContext context;
    holder->target = hand;
    EXPECT_EQ(target->read(*holder, nlohmann::json(nullptr), context), "");
    EXPECT_EQ(holder->target, nullptr);
    // Outside a content file there is nothing to resolve a path against.
    EXPECT_NE(target->read(*holder, nlohmann::json("Player/Hand"), context), "");
}

}  // namespace
}  // namespace isles
