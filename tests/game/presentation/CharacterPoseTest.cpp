#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "game/presentation/CharacterPose.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// A character of six parts posed from the game's own character controller.
struct PosedCharacter {
    explicit PosedCharacter(TestWorld& t) {
        root = t.Create("Character");
        Transform* torso = t.Create("Torso", root->GetTransform())->GetTransform();
        for (const char* name : {"Head", "ArmLeft", "ArmRight"}) {
            t.Create(name, torso);
        }
        t.Create("LegLeft", root->GetTransform());
        t.Create("LegRight", root->GetTransform());
        auto parsed = LoadAnimatorControllerFile(
            std::string(ISLES_TEST_DATA_DIR) + "/../../content/anim/Player.json", "anim/Player.json");
        EXPECT_TRUE(parsed) << parsed.Message();
        animator = root->AddComponent<Animator>();
        animator->SetController(parsed ? parsed.Value() : nullptr);
        root->AddComponent<CharacterPose>();
    }
    // The part's turn away from its rest pose, in degrees.
    float Turn(const std::string& path) const {
        return Quat::Angle(Quat::Identity(), root->GetTransform()->Find(path)->LocalRotation());
    }

    GameObject* root;
    Animator* animator;
};

TEST(CharacterPoseTest, RunningSwingsLegsAgainstEachOtherOnlyWhileMoving) {
    TestWorld t;
    PosedCharacter character(t);
    t.Frames(20);
    EXPECT_LT(character.Turn("LegLeft"), 0.5f) << "standing still";
    character.animator->SetFloat("Blend", 1.0f);
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        t.Frames(1);
        widest = std::max(widest, character.Turn("LegLeft"));
        Vec3 left = character.root->GetTransform()->Find("LegLeft")->LocalRotation() * Vec3::Down();
        Vec3 right = character.root->GetTransform()->Find("LegRight")->LocalRotation() * Vec3::Down();
        // One leg forward while the other is back.
        EXPECT_LE(left.z * right.z, 1e-4f) << "frame " << frame;
    }
    EXPECT_GT(widest, 30.0f);
}

TEST(CharacterPoseTest, TheAttackSwingRaisesTheAxeArmAndBringsItBack) {
    TestWorld t;
    PosedCharacter character(t);
    t.Frames(5);
    character.animator->SetTrigger("Attack");
    float highest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        t.Frames(1);
        highest = std::max(highest, character.Turn("Torso/ArmRight"));
    }
    EXPECT_GT(highest, 90.0f);
    EXPECT_LT(character.Turn("Torso/ArmRight"), 5.0f) << "back at rest once the swing is over";
}

TEST(CharacterPoseTest, StandingStillTheChestRisesAndSettlesGentlyWhileTheLegsStayStill) {
    TestWorld t;
    PosedCharacter character(t);
    float least = 180.0f;
    float most = 0.0f;
    // Over one breath and a bit, at 60 frames a second.
    for (int frame = 0; frame < 180; ++frame) {
        t.Frames(1);
        least = std::min(least, character.Turn("Torso"));
        most = std::max(most, character.Turn("Torso"));
        EXPECT_LT(character.Turn("LegLeft"), 0.5f) << "frame " << frame;
    }
    EXPECT_LT(least, 0.2f);
    EXPECT_GT(most, 1.5f);
    EXPECT_LT(most, 3.0f);
}

}  // namespace
}  // namespace isles
