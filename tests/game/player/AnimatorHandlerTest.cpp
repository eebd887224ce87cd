#include <gtest/gtest.h>

#include "framework/signals/OnPlayerDissapeared.h"
#include "tests/game/player/PlayerScene.h"

namespace isles {
namespace {

using testing::PlayerScene;

class AnimatorHandlerTest : public PlayerScene {
protected:
    void SetUp() override {
        Load();
        handler = player->GetAnimatorHandler();
        // Parameters only: no transition consumes a trigger.
        animator->SetEnabled(false);
    }
    void Touch(bool down) {
        input().Feed(down ? InputEvent::Down({360, 400}) : InputEvent::Up());
        t.Frames(1);
        if (down) {
            input().Feed(InputEvent::Move({460, 400}));
        }
    }
    AnimatorHandler* handler = nullptr;
};

TEST_F(AnimatorHandlerTest, TheFlightPoseEasesWithTheStickOnlyInTheAir) {
    Touch(true);
    t.Frames(20);
    EXPECT_EQ(animator->GetFloat("FlyBlend"), 0.0f);
    Touch(false);
    player->SwitchRigidbodyState(false);
    tr()->SetPosition({0, 40, 0});
    player->Float();
    Touch(true);
    // Blend speed 2: a quarter second of touch is half the pose.
    t.Frames(15);
    EXPECT_NEAR(animator->GetFloat("FlyBlend"), 0.5f, 0.04f);
    t.Frames(30);
    EXPECT_FLOAT_EQ(animator->GetFloat("FlyBlend"), 1.0f);
    Touch(false);
    t.Frames(30);
    EXPECT_FLOAT_EQ(animator->GetFloat("FlyBlend"), 0.0f);
}

TEST_F(AnimatorHandlerTest, ForcingTheBlendTreeCancelsTheSwing) {
    animator->SetTrigger("Attack");
    handler->ForceTriggerBlendTree();
    EXPECT_FALSE(handler->ReturnAttackTriggerState());
    EXPECT_TRUE(TriggerSet("ForceIdle"));
}

TEST_F(AnimatorHandlerTest, APlayerGoneThroughAPortalLosesItsPendingTriggersButNotForceIdleOrWin) {
    for (const char* name : {"Attack", "Flip", "Float", "Land", "ForceIdle", "Win"}) {
        animator->SetTrigger(name);
    }
    probe->Fire(OnPlayerDissapeared());
    for (const char* name : {"Attack", "Flip", "Float", "Land"}) {
        EXPECT_FALSE(TriggerSet(name)) << name;
    }
    EXPECT_TRUE(TriggerSet("ForceIdle"));
    EXPECT_TRUE(TriggerSet("Win"));
}

TEST_F(AnimatorHandlerTest, TheMovementBlendFollowsTheBodysSpeed) {
    input().Feed(InputEvent::Down({360, 400}));
    t.Frames(1);
    input().Feed(InputEvent::Move({460, 400}));
    t.Frames(3);
    EXPECT_NEAR(animator->GetFloat("Blend"), 5.0f, 0.05f);
}

}  // namespace
}  // namespace isles
