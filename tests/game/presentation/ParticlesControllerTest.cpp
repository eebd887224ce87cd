#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "game/presentation/ParticlesController.h"
#include "tests/game/resources/ResourceWorld.h"

namespace isles {
namespace {

using testing::ResourceWorld;
using testing::SetField;

// Particles that stay where they were emitted: no speed, a point source, world space.
ParticleSystem* Still(GameObject& object) {
    auto* system = object.AddComponent<ParticleSystem>();
    ParticleSystemSettings& s = system->Settings();
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    s.startSpeed = 0.0f;
    s.shapeRadius = 0.0f;
    s.simulationSpace = ParticleSimulationSpace::World;
    return system;
}

class ParticlesControllerTest : public ::testing::Test {
protected:
    // The stone effect has two active child systems and an inactive one; the tree effect none.
    void SetUp() override {
        w.Load([&](Scene& scene) {
            GameObject* effects = scene.CreateObject("Effects");
            GameObject* stone = scene.CreateObject("Stone", effects->GetTransform());
            stoneRoot = Still(*stone);
            for (const char* name : {"Dust", "Chips", "Sparks"}) {
                children.push_back(Still(*scene.CreateObject(name, stone->GetTransform())));
            }
            children.back()->GetGameObject()->SetActive(false);
            tree = Still(*scene.CreateObject("Tree", effects->GetTransform()));
            controller = effects->AddComponent<ParticlesController>();
            SetField(*controller, "_stoneParticles", "Effects/Stone", {stoneRoot});
            SetField(*controller, "_treeParticles", "Effects/Tree", {tree});
        });
        w.t.Frames(1);
    }
    void Fire(ParticlesType type, Vec3 at) { w.signals->Bus()->Fire(OnTriggerParticles(type, at)); }
    static int Near(const ParticleSystem& system, Vec3 point) {
        int count = 0;
        for (const Particle& particle : system.Particles()) {
            count += Vec3::Distance(system.WorldPosition(particle), point) < 0.01f ? 1 : 0;
        }
        return count;
    }

    ResourceWorld w;
    ParticlesController* controller = nullptr;
    ParticleSystem* stoneRoot = nullptr;
    ParticleSystem* tree = nullptr;
    std::vector<ParticleSystem*> children;
};

TEST_F(ParticlesControllerTest, ARequestEmitsFiveFromTheEffectAndEachActiveChildAtThePosition) {
    Fire(ParticlesType::Stone, {3, 1, 2});
    EXPECT_EQ(stoneRoot->GetTransform()->Position(), Vec3(3, 1, 2));
    EXPECT_EQ(stoneRoot->ParticleCount(), 5);
    EXPECT_EQ(children[0]->ParticleCount(), 5);
    EXPECT_EQ(children[1]->ParticleCount(), 5);
    EXPECT_EQ(children[2]->ParticleCount(), 0);
    EXPECT_EQ(Near(*children[1], {3, 1, 2}), 5);
    // Only the kind asked for plays, and it is not started: it just emitted.
    EXPECT_EQ(tree->ParticleCount(), 0);
    EXPECT_FALSE(stoneRoot->IsPlaying());
}

TEST_F(ParticlesControllerTest, TwoRequestsInOneFrameEmitAtEachPositionAndLeaveTheEffectAtTheSecond) {
    Fire(ParticlesType::Tree, {1, 0, 0});
    Fire(ParticlesType::Tree, {-4, 0, 2});
    EXPECT_EQ(tree->GetTransform()->Position(), Vec3(-4, 0, 2));
    EXPECT_EQ(Near(*tree, {1, 0, 0}), 5);
    EXPECT_EQ(Near(*tree, {-4, 0, 2}), 5);
}

TEST_F(ParticlesControllerTest, AKindWithoutAnEffectIsIgnoredSilently) {
    for (ParticlesType type : {ParticlesType::Coal, ParticlesType::Enemy, static_cast<ParticlesType>(42)}) {
        Fire(type, {1, 1, 1});
    }
    EXPECT_EQ(stoneRoot->ParticleCount() + tree->ParticleCount(), 0);
    EXPECT_TRUE(w.t.log.Texts(LogLevel::Warning).empty());
    EXPECT_TRUE(w.t.log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace isles
