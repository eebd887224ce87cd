#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "engine/fx/ParticleSystem.h"
#include "framework/signals/FinishSignal.h"
#include "game/enemies/LerpToPlayer.h"
#include "game/enemies/Princess.h"
#include "game/enemies/Tower.h"
#include "tests/game/player/PlayerScene.h"
#include "tests/game/resources/ResourceWorld.h"

namespace isles {
namespace {

using testing::PlayerScene;
using testing::ResourceWorld;
using testing::SetField;

std::shared_ptr<const AnimatorController> ContentController(const std::string& file) {
    auto parsed = LoadAnimatorControllerFile(
        std::filesystem::path(ISLES_TEST_DATA_DIR) / "../../content/anim" / file, "anim/" + file);
    EXPECT_TRUE(parsed) << parsed.Message();
    return parsed ? parsed.Value() : nullptr;
}

// A tower with three bursts of one system each, 0.5, 1 and 2 seconds apart, and the princess.
class FinaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Load([&](Scene& scene) {
            GameObject* towerObject = scene.CreateObject("Tower");
            std::vector<Object*> systems;
            nlohmann::json bursts = nlohmann::json::array();
            for (float delay : {0.5f, 1.0f, 2.0f}) {
                GameObject* burst = scene.CreateObject("Burst", towerObject->GetTransform());
                auto* system = burst->AddComponent<ParticleSystem>();
                system->Settings().playOnAwake = false;
                bursts.push_back({{"_particles", {"burst"}}, {"delay", delay}});
                systems.push_back(system);
                this->systems.push_back(system);
            }
            tower = towerObject->AddComponent<Tower>();
            SetField(*tower, "_particles", bursts, systems);
            GameObject* princessObject = scene.CreateObject("Princess");
            animator = princessObject->AddComponent<Animator>();
            animator->SetController(ContentController("Princess.json"));
            princessObject->AddComponent<Princess>();
        });
        w.t.Frames(1);
    }
    void Finish() { w.signals->Bus()->Fire(FinishSignal(true, 1000, false)); }
    // Which bursts play, as a string of 0s and 1s.
    std::string Playing() const {
        std::string playing;
        for (ParticleSystem* system : systems) {
            playing += system->IsPlaying() ? '1' : '0';
        }
        return playing;
    }

    ResourceWorld w;
    Tower* tower = nullptr;
    Animator* animator = nullptr;
    std::vector<ParticleSystem*> systems;
};

TEST_F(FinaleTest, TheBurstsStartThreeSecondsAfterTheFinishEachAfterThePreviousDelay) {
    Finish();
    // Each row: seconds since the signal, the bursts playing.
    const std::pair<float, const char*> timeline[] = {
        {2.95f, "000"}, {3.05f, "100"}, {3.45f, "100"}, {3.55f, "110"}, {4.45f, "110"}, {4.55f, "111"},
    };
    float elapsed = 0.0f;
    for (const auto& [at, playing] : timeline) {
        w.t.Seconds(at - elapsed);
        elapsed = at;
        EXPECT_EQ(Playing(), playing) << "at " << at << " s";
    }
}

TEST_F(FinaleTest, ThePrincessDancesOnTheSignalItselfAndTheShowIsPausedWithTime) {
    Finish();
    EXPECT_TRUE(animator->GetBool("Dance"));
    w.t.Frames(1);
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("Dance") || animator->IsInTransition());
    EXPECT_EQ(Playing(), "000");

    w.t.world.GetTime().timeScale = 0.0f;
    w.t.Seconds(10.0f);
    EXPECT_EQ(Playing(), "000");
    w.t.world.GetTime().timeScale = 1.0f;
    w.t.Seconds(3.1f);
    EXPECT_EQ(Playing(), "100");
}

TEST_F(FinaleTest, ASecondSignalRunsTheShowAgain) {
    Finish();
    w.t.Seconds(7.0f);
    for (ParticleSystem* system : systems) {
        system->Stop();
    }
    Finish();
    EXPECT_TRUE(animator->GetBool("Dance"));
    w.t.Seconds(3.1f);
    EXPECT_EQ(Playing(), "100");
}

class LerpToPlayerTest : public PlayerScene {
protected:
    LerpToPlayer* Follower(float speed) {
        LerpToPlayer* follower = nullptr;
        Load("Island.json", [&](Scene& scene) {
            GameObject* object = scene.CreateObject("Follower");
            object->GetTransform()->SetPosition({4, 2, 0});
            follower = object->AddComponent<LerpToPlayer>();
            SetField(*follower, "_lerpSpeed", speed);
        });
        return follower;
    }
};

TEST_F(LerpToPlayerTest, SpeedZeroNeverMoves) {
    LerpToPlayer* still = Follower(0.0f);
    t.Seconds(1.0f);
    EXPECT_EQ(still->GetTransform()->Position(), Vec3(4, 2, 0));
}

TEST_F(LerpToPlayerTest, AFrameWhoseShareReachesOneLandsOnThePlayer) {
    LerpToPlayer* fast = Follower(4.0f);
    t.world.Step(0.5f);
    EXPECT_LT(Vec3::Distance(fast->GetTransform()->Position(), tr()->Position()), 1e-4f);
}

TEST_F(LerpToPlayerTest, EachFrameClosesItsShareOfTheDistance) {
    LerpToPlayer* follower = Follower(1.0f);
    Vec3 before = follower->GetTransform()->Position();
    Vec3 player = tr()->Position();
    t.Frames(1);
    float expected = Vec3::Distance(before, player) * (1.0f - 1.0f / 60.0f);
    EXPECT_NEAR(Vec3::Distance(follower->GetTransform()->Position(), tr()->Position()), expected, 0.01f);
}

}  // namespace
}  // namespace isles
