#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ContentSetup.h"
#include "engine/core/Scene.h"
#include "engine/fx/Material.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/render/Renderer.h"
#include "game/GameClasses.h"
#include "game/player/PlayerController.h"
#include "game/presentation/CanopyFade.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// Level 1 with its forest: the character walks up between two trees to stand behind the forest,
// where from the camera's side the canopies would cover it.
class CanopyFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        ASSERT_TRUE(PlayContent(t.world, ISLES_CONTENT_DIR));
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
        Result<InputScript> script =
            InputScript::Load(std::filesystem::path(ISLES_TEST_DATA_DIR) / "app" / "behind-trees.json");
        ASSERT_TRUE(script) << script.Message();
        Input::Of(t.world).Play(script.Value());
    }
    void TearDown() override { t.world.Scenes().SetBuildList({}); }
    CanopyFade* Tree(int i) {
        return t.scene().FindObject("Forest/Tree " + std::to_string(i))->GetComponent<CanopyFade>();
    }
    float DrawnAlpha(int i) { return Tree(i)->GetComponent<Renderer>()->SharedMaterial()->GetColor().a; }

    ScopedPrefs prefs;
    TestWorld t;
};

TEST_F(CanopyFadeTest, TreesBetweenTheCameraAndTheCharacterFadeAndComeBackWhenItLeaves) {
    t.Seconds(1.0f);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(Tree(i), nullptr) << i;
        EXPECT_FALSE(Tree(i)->HidesCharacter()) << "in the open at the start: tree " << i;
        EXPECT_EQ(DrawnAlpha(i), 1.0f) << i;
    }
    t.Seconds(2.6f);
    int hiding = 0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Each tree is drawn as it stands: faded while it hides the character, solid otherwise,
        // whatever the others do with their shared material.
        hiding += Tree(i)->HidesCharacter() ? 1 : 0;
        EXPECT_FLOAT_EQ(DrawnAlpha(i), Tree(i)->HidesCharacter() ? 0.35f : 1.0f);
        EXPECT_FLOAT_EQ(Tree(i)->Alpha(), DrawnAlpha(i));
    }
    EXPECT_GE(hiding, 1) << "the character stands behind the forest";
    EXPECT_FALSE(Tree(0)->HidesCharacter()) << "the forest's far end";

    // Back in the open, every tree is solid again within its fade.
    t.scene().FindObjectOfType<PlayerController>()->GetTransform()->SetPosition({0, 0, -3});
    t.Seconds(0.4f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(DrawnAlpha(i), 1.0f) << i;
    }
}

}  // namespace
}  // namespace isles
