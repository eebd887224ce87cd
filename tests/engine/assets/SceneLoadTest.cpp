#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/ContentLibrary.h"
#include "engine/assets/TreeReader.h"
#include "tests/engine/assets/FixtureClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FixtureConfig;
using testing::FixtureContent;
using testing::FixtureCost;
using testing::FixtureKind;
using testing::FixtureLinks;
using testing::FixtureSpecialValues;
using testing::FixtureValues;
using ::testing::HasSubstr;
using testing::TempFolder;
using testing::TestWorld;

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override { testing::RegisterFixtureClasses(); }

    // Builds a scene file of a fixture folder into a scene that is not live.
    Scene& Build(const std::string& file, const std::string& folder = "content") {
        if (!library) {
            library = t.world.AddSystem(std::make_unique<ContentLibrary>(t.world, FixtureContent(folder)));
        }
        scenes.push_back(std::make_unique<Scene>(t.world, file, -1, false));
        built = library->BuildScene(file, *scenes.back(), errors);
        return *scenes.back();
    }

    TestWorld t;
    ContentLibrary* library = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;
    ContentErrors errors;
    bool built = false;
};

TEST_F(SceneLoadTest, ReadsObjectsPlacementAndEveryKindOfValue) {
    Scene& scene = Build("Main.json");
    ASSERT_TRUE(built) << ::testing::PrintToString(errors.Lines());

    GameObject* player = scene.FindObject("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Layer(), 8);
    EXPECT_EQ(player->GetTransform()->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(player->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(player->GetTransform()->LocalScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(scene.FindObject("Player/Hand")->ActiveSelf());
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_FALSE(scene.FindObject("Both")->GetComponent<FixtureSpecialValues>()->Enabled());

    auto* values = scene.FindObject("System")->GetComponent<FixtureValues>();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->_count, 3);
    EXPECT_FLOAT_EQ(values->_speed, 2.5f);
    EXPECT_TRUE(values->_flag);
    EXPECT_EQ(values->_label, "hello");
    EXPECT_EQ(values->_kind, FixtureKind::Stone);
    EXPECT_EQ(values->_offset, Vec2(1, 2));
    EXPECT_EQ(values->_point, Vec3(1, 2, 3));
    EXPECT_EQ(values->_tint, Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(values->_range, std::make_pair(2, 5));
    EXPECT_THAT(values->_weights, ElementsAre(0.5f, 1.5f));
    EXPECT_THAT(values->_costs, ElementsAre(FixtureCost{FixtureKind::Wood, 3, false},
                                            FixtureCost{FixtureKind::Coal, 2, true}));
}

TEST_F(SceneLoadTest, ReferencesNameObjectsTransformsComponentsAssetsAndPrefabs) {
    Scene& scene = Build("Main.json");
    ASSERT_TRUE(built) << ::testing::PrintToString(errors.Lines());
    auto* links = scene.FindObject("Player")->GetComponent<FixtureLinks>();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->_object, scene.FindObject("Player/Hand"));
    // "Target" comes after "Player" in the file: paths are resolved once the tree is complete.
    EXPECT_EQ(links->_transform, scene.FindObject("Target")->GetTransform());
    EXPECT_EQ(links->_values, scene.FindObject("System")->GetComponent<FixtureValues>());
    // The class picks the subclass component though the first FixtureValues would also fit.
    EXPECT_EQ(links->_component, scene.FindObject("Both")->GetComponent<FixtureSpecialValues>());
    EXPECT_THAT(links->_objects, ElementsAre(scene.FindObject("Target"), scene.FindObject("Player/Hand"),
                                             scene.FindObject("Crate 1/Lid")));
    ASSERT_NE(links->_config, nullptr);
    EXPECT_FLOAT_EQ(links->_config->speed, 7.5f);
    EXPECT_EQ(links->_config->File(), "Fast.json");
    ASSERT_NE(links->_other, nullptr);
    EXPECT_EQ(links->_other->value, 42);
    EXPECT_EQ(links->_config->other, links->_other);
    ASSERT_TRUE(links->_prefab);
    EXPECT_EQ(links->_prefab.Template()->Name(), "Crate");
    EXPECT_EQ(links->_config->spawn, links->_prefab);
}

struct ErrorCase {
    std::string scene;
    std::vector<std::string> lines;
};

TEST_F(SceneLoadTest, EveryMistakeNamesTheFileTheJsonPathAndTheFault) {
    const std::vector<ErrorCase> cases = {
        {"UnknownClass.json",
         {"scenes/UnknownClass.json: objects[0] \"A\".components[0].class: unknown class 'NoSuchClass'"}},
        {"UnknownField.json",
         {"scenes/UnknownField.json: objects[0] \"A\".components[0].fields._nope: unknown field '_nope' of "
          "class "
          "FixtureValues"}},
        {"WrongType.json",
         {"scenes/WrongType.json: objects[0] \"A\".components[0].fields._count: expected an integer"}},
        {"WrongEnumInRecord.json",
         {"scenes/WrongEnumInRecord.json: objects[0] \"A\".components[0].fields._costs[1].kind: unknown "
          "value "
          "\"Gold\"; expected one of Wood, Stone, Coal"}},
        {"MissingPath.json",
         {"scenes/MissingPath.json: objects[0] \"A\".components[0].fields._objects[1]: no object at path "
          "'Nowhere/Else'"}},
        {"MissingComponent.json",
         {"scenes/MissingComponent.json: objects[1] \"A\".children[0] \"B\".components[0].fields._values: "
          "'Plain' has no "
          "FixtureValues component"}},
        {"MissingAsset.json",
         {"scenes/MissingAsset.json: objects[0] \"A\".components[0].fields._config: no asset file "
          "'assets/Missing.json'"}},
        {"WrongAssetClass.json",
         {"scenes/WrongAssetClass.json: objects[0] \"A\".components[0].fields._config: asset 'Other.json' is "
          "a "
          "FixtureOtherConfig, not a FixtureConfig"}},
        {"BrokenAsset.json",
         {"assets/BrokenAsset.json: fields.speed: expected a number",
          "scenes/BrokenAsset.json: objects[0] \"A\".components[0].fields._config: asset 'BrokenAsset.json' "
          "could "
          "not be "
          "loaded"}},
        {"MissingPrefab.json",
         {"scenes/MissingPrefab.json: objects[1] \"B\".prefab: no prefab file 'prefabs/Missing.json'"}},
        {"PrefabCycle.json",
         {"prefabs/CycleB.json: root \"B\".children[0].prefab: prefab reference cycle: prefabs/CycleA.json "
          "-> "
          "prefabs/CycleB.json -> prefabs/CycleA.json",
          "prefabs/CycleA.json: root \"A\".children[0].prefab: prefab 'CycleB.json' could not be loaded",
          "scenes/PrefabCycle.json: objects[0] \"A\".prefab: prefab 'CycleA.json' could not be loaded"}},
        {"BadOverridePath.json",
         {"scenes/BadOverridePath.json: objects[0] \"A\".overrides[\"Lid/Nope\"]: prefab 'Box.json' has no "
          "object "
          "'Lid/Nope'"}},
        {"UnknownKey.json",
         {"scenes/UnknownKey.json: objects[0] \"A\": unknown key 'componets' (expected name, active, layer, "
          "transform, "
          "components, children, prefab, overrides)"}},
        {"BadLayer.json",
         {"scenes/BadLayer.json: objects[0] \"A\".layer: expected a layer from 0 to 31, not 40"}},
        {"NotAnObject.json", {"scenes/NotAnObject.json: expected an object with \"objects\""}},
        {"Absent.json", {"scenes/Absent.json: no such file"}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.scene);
        errors = ContentErrors();
        Build(c.scene, "content_errors");
        EXPECT_FALSE(built);
        EXPECT_THAT(errors.Lines(), ElementsAreArray(c.lines));
    }
}

TEST_F(SceneLoadTest, BrokenJsonIsReportedWithItsPlace) {
    Build("BrokenJson.json", "content_errors");
    EXPECT_FALSE(built);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_THAT(errors.Lines()[0],
                HasSubstr("scenes/BrokenJson.json: not valid JSON: parse error at line 2"));
}

TEST_F(SceneLoadTest, FileNamesStayInsideTheirFolder) {
    Build("../content/scenes/Main.json");
    EXPECT_FALSE(built);
    EXPECT_THAT(errors.Lines(), ElementsAre("scenes/../content/scenes/Main.json: file name "
                                            "'../content/scenes/Main.json' must not leave its folder"));
}

// An object named "Level" with a chain of levels - 1 children below it, each named "Level".
std::string Chain(int levels, const std::string& innermost = "") {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += R"({"name": "Level", "children": [)";
    }
    text += innermost;
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

TEST(SceneDepthTest, ObjectsNestAtMostTheLimitCountingPrefabInstances) {
    constexpr int kLimit = TreeReader::kMaxObjectDepth;
    struct Case {
        const char* name;
        std::string objects;
        // The level of the object refused, and what at it; 0 when the scene builds.
        int refusedLevel;
        std::string where;
    };
    const std::string instance = R"({"prefab": "Tall.json"})";
    const Case cases[] = {
        {"at the limit", Chain(kLimit), 0, ""},
        {"one past it", Chain(kLimit + 1), kLimit + 1, ""},
        // Deep enough to run any walk of the tree out of stack and, with a path per level, memory.
        {"far past it", Chain(20000), kLimit + 1, ""},
        {"a prefab that fits", Chain(kLimit - 30, instance), 0, ""},
        {"a prefab that does not", Chain(kLimit - 29, instance), kLimit - 28, ".prefab"},
    };
    const std::string tooDeep = "objects nest more than " + std::to_string(kLimit) + " levels deep";
    TempFolder content;
    content.Write("prefabs/Tall.json", R"({"root": )" + Chain(30) + "}");
    for (const Case& c : cases) {
        content.Write("scenes/Deep.json", R"({"objects": [)" + c.objects + "]}");
        TestWorld t;
        ContentLibrary library(t.world, content.Path());
        Scene scene(t.world, "Deep.json", -1, false);
        ContentErrors errors;
        bool built = library.BuildScene("Deep.json", scene, errors);
        if (c.refusedLevel == 0) {
            EXPECT_TRUE(built) << c.name << ": " << ::testing::PrintToString(errors.Lines());
            continue;
        }
        EXPECT_FALSE(built) << c.name;
        ASSERT_EQ(errors.Lines().size(), 1u) << c.name << ": " << ::testing::PrintToString(errors.Lines());
        // Every level names its object, but for a prefab instance, which has no name of its own.
        std::string path;
        for (int level = 1; level <= c.refusedLevel; ++level) {
            path += level == 1 ? "objects[0]" : ".children[0]";
            if (level < c.refusedLevel || c.where.empty()) {
                path += " \"Level\"";
            }
        }
        EXPECT_THAT(errors.Lines()[0], HasSubstr(path + c.where + ": " + tooDeep)) << c.name;
    }
}

}  // namespace
}  // namespace isles
