#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/ContentLibrary.h"
#include "tests/engine/assets/FixtureClasses.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::FixtureContent;
using testing::FixtureLinks;
using testing::FixtureValues;
using testing::TestWorld;

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::RegisterFixtureClasses();
        library = t.world.AddSystem(std::make_unique<ContentLibrary>(t.world, FixtureContent()));
    }

    TestWorld t;
    ContentLibrary* library = nullptr;
    ContentErrors errors;
};

TEST_F(PrefabTest, InstancesTakeOverridesByPathAndKeepTheRestOfThePrefab) {
    Scene scene(t.world, "Main", -1, false);
    ASSERT_TRUE(library->BuildScene("Main.json", scene, errors)) << ::testing::PrintToString(errors.Lines());

    GameObject* crate = scene.FindObject("Crate 1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetTransform()->LocalPosition(), Vec3(5, 0, 0));
    GameObject* lid = scene.FindObject("Crate 1/Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->ActiveSelf());
    EXPECT_EQ(lid->GetComponent<FixtureValues>()->_count, 9);
    EXPECT_EQ(lid->GetComponent<FixtureValues>()->_label, "lid");
    EXPECT_EQ(lid->GetTransform()->LocalPosition(), Vec3(0, 1, 0));

    // An instance without a name keeps the prefab root's name and every prefab value.
    GameObject* unnamed = scene.FindObject("Crate");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_TRUE(scene.FindObject("Crate/Lid")->ActiveSelf());
    EXPECT_EQ(scene.FindObject("Crate/Lid")->GetComponent<FixtureValues>()->_count, 1);

    // References inside the prefab point into each instance, not into the template.
    auto* links = crate->GetComponent<FixtureLinks>();
    EXPECT_EQ(links->_object, lid);
    EXPECT_EQ(links->_values, lid->GetComponent<FixtureValues>());
    EXPECT_EQ(links->_transform, crate->GetTransform());
    EXPECT_EQ(unnamed->GetComponent<FixtureLinks>()->_object, scene.FindObject("Crate/Lid"));
}

TEST_F(PrefabTest, NestedPrefabsExpandAndTakeOverridesAtEveryLevel) {
    Scene scene(t.world, "Main", -1, false);
    ASSERT_TRUE(library->BuildScene("Main.json", scene, errors)) << ::testing::PrintToString(errors.Lines());

    GameObject* tower = scene.FindObject("Tower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->Layer(), 3);
    GameObject* lid = scene.FindObject("Tower/Crate/Lid");
    ASSERT_NE(lid, nullptr);
    auto* values = lid->GetComponent<FixtureValues>();
    // 4 comes from the outer prefab's override, "top" from the scene's.
    EXPECT_EQ(values->_count, 4);
    EXPECT_EQ(values->_label, "top");
    EXPECT_EQ(scene.FindObject("Tower/Crate")->GetTransform()->LocalPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(tower->GetComponent<FixtureLinks>()->_values, values);
    EXPECT_EQ(scene.FindObject("Tower/Crate")->GetComponent<FixtureLinks>()->_object, lid);
    // Children written on the instance are added after the prefab's own.
    ASSERT_EQ(tower->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(tower->GetTransform()->GetChild(1)->GetGameObject()->Name(), "Flag");
}

TEST_F(PrefabTest, InstantiateOfALoadedPrefabRemapsItsInternalReferences) {
    PrefabRef prefab = library->Prefab("Crate.json", errors);
    ASSERT_TRUE(prefab) << ::testing::PrintToString(errors.Lines());
    const GameObject* templateRoot = prefab.Template();

    GameObject* first = prefab.Instantiate(Vec3(1, 0, 0), Quat::Identity());
    GameObject* second = prefab.Instantiate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetScene(), &t.scene());
    EXPECT_EQ(first->GetTransform()->Position(), Vec3(1, 0, 0));

    for (GameObject* copy : {first, second}) {
        auto* links = copy->GetComponent<FixtureLinks>();
        GameObject* lid = copy->GetTransform()->Find("Lid")->GetGameObject();
        EXPECT_EQ(links->_object, lid);
        EXPECT_EQ(links->_values, lid->GetComponent<FixtureValues>());
        EXPECT_EQ(links->_transform, copy->GetTransform());
        // The asset is shared, not copied.
        EXPECT_EQ(links->_config, templateRoot->GetComponent<FixtureLinks>()->_config);
        EXPECT_TRUE(links->IsActiveAndEnabled());
    }
    EXPECT_NE(first->GetComponent<FixtureLinks>()->_object, second->GetComponent<FixtureLinks>()->_object);
    // The template stays as it was and never runs.
    EXPECT_FALSE(templateRoot->GetComponent<FixtureLinks>()->IsActiveAndEnabled());
    EXPECT_EQ(templateRoot->GetComponent<FixtureLinks>()->_object->GetScene(), templateRoot->GetScene());
}

TEST_F(PrefabTest, AnEmptyPrefabReferenceLogsInsteadOfCrashing) {
    PrefabRef empty;
    EXPECT_EQ(empty.Instantiate(), nullptr);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "empty prefab reference"));
}

}  // namespace
}  // namespace isles
