/*
 * Runs particle systems in a TestWorld and checks emission, playback, motion, appearance, random
 * draws and the reading of settings. Make builds each system from a settings value, usually a
 * changed copy of Quiet(), and the case then drives it with Play, Emit or Stop. Time moves in two
 * ways: t.Seconds runs the whole world, while Step advances one system by an exact amount. Cases
 * that depend on the global random generator seed it themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// Settings for a system that only emits when asked and keeps its particles for a long time.
ParticleSystemSettings Quiet() {
    // With no play on awake and a rate of 0, particles come only from Emit or from bursts a case
    // adds. The 100 s lifetime outlasts every case that keeps it, so counts there show what was
    // emitted and not what has died.
    ParticleSystemSettings s;
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    s.startLifetime = 100.0f;
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* Make(const std::string& name, const ParticleSystemSettings& settings,
                         Transform* parent = nullptr) {
        // Settings are in place before the object comes alive, as when a scene file is read.
        GameObject* object = t.Create(name, parent);
        // Default settings play on awake, so a component added to an active object could start
        // before its real settings arrive. Switching the object on last makes it wake with the
        // settings given.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->Settings() = settings;
        object->SetActive(true);
        return system;
    }

    TestWorld t;
};

TEST_F(ParticleSystemTest, EmitReachesActiveChildSystemsOnlyWhenAsked) {
    // The tree is Burst over A over B, with an inactive Off beside A. That covers a child, a
    // grandchild and a child to be skipped.
    ParticleSystem* root = Make("Burst", Quiet());
    ParticleSystem* a = Make("A", Quiet(), root->GetTransform());
    ParticleSystem* b = Make("B", Quiet(), a->GetTransform());
    ParticleSystem* off = Make("Off", Quiet(), root->GetTransform());
    off->GetGameObject()->SetActive(false);

    root->Emit(5);
    EXPECT_EQ(root->ParticleCount(), 5);
    EXPECT_EQ(a->ParticleCount(), 0);

    // Passing true carries the call down the tree, so the root goes from 5 to 10 while A and B get
    // their first 5.
    root->Emit(5, true);
    EXPECT_EQ(root->ParticleCount(), 10);
    EXPECT_EQ(a->ParticleCount(), 5);
    EXPECT_EQ(b->ParticleCount(), 5) << "a grandchild is part of the effect too";
    EXPECT_EQ(off->ParticleCount(), 0);

    // Emitting from each system of the effect, as an effect player does: 5 from each.
    for (ParticleSystem* system : root->GetGameObject()->GetComponentsInChildren<ParticleSystem>()) {
        // Each call here stays with its own system. The loop adds 15 because the root's own
        // component is among those returned; if Emit reached children by default, A and B would be
        // counted more than once.
        system->Emit(5);
    }
    EXPECT_EQ(root->ParticleCount() + a->ParticleCount() + b->ParticleCount(), 10 + 5 + 5 + 15);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    ParticleSystemSettings s = Quiet();
    s.rateOverTime = 60.0f;
    ParticleSystem* root = Make("Fx", s);
    ParticleSystem* child = Make("Sparks", s, root->GetTransform());
    root->Play();
    EXPECT_TRUE(child->IsPlaying());
    t.Seconds(1.0f);
    // 60 a second for one second gives about 60, and the margin of 1 allows for where the frame
    // boundaries fall.
    EXPECT_NEAR(child->ParticleCount(), 60, 1);

    root->Stop();
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    int left = child->ParticleCount();
    t.Seconds(1.0f);
    EXPECT_EQ(child->ParticleCount(), left) << "stopping leaves the particles out to live their lives";

    // Passing false starts the root alone, so the child stays stopped but still holds the
    // particles from its first run.
    root->Play(false);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    // The child is not playing at this point, yet its leftover particles must go as well: clearing
    // does not depend on a system being active in emission.
    root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(root->ParticleCount(), 0);
    EXPECT_EQ(child->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystemSettings s = Quiet();
    s.startLifetime = 1.0f;
    ParticleSystem* system = Make("Fx", s);
    system->Emit(8);
    // The first 8 reach an age of 0.6 + 0.39 = 0.99 s and are all alive, then pass 1 s with the
    // 0.02 step. The later 4 are 0.41 s old at that moment and die in the last step, at 1.01 s.
    system->Step(0.6f);
    system->Emit(4);
    system->Step(0.39f);
    EXPECT_EQ(system->ParticleCount(), 12);
    system->Step(0.02f);
    EXPECT_EQ(system->ParticleCount(), 4);
    system->Step(0.6f);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleWhateverTheStep) {
    struct Case {
        bool looping;
        std::vector<float> steps;
        int expected;
    };
    // The burst sits at 0.5 s of a 2 s cycle, so 4.1 s of looping reaches it at 0.5 and 2.5 s,
    // giving 2 x 10 = 20, and the next would come at 4.5 s. A step covers its start but not its
    // end: of two 0.5 s steps, the second fires the burst. Counting both ends would fire it twice,
    // and counting neither would lose it.
    const Case cases[] = {
        {true, std::vector<float>(246, 1.0f / 60.0f), 20},  // 4.1 s of frames: cycles at 0 and 2 s
        {true, {4.1f}, 20},                                 // one long step over two cycles
        {true, {0.5f, 0.5f}, 10},               // a step ending on the burst leaves it to the next
        {false, {1.0f, 1.0f, 1.0f, 1.0f}, 10},  // one cycle only
    };
    for (const Case& c : cases) {
        ParticleSystemSettings s = Quiet();
        s.duration = 2.0f;
        s.looping = c.looping;
        s.bursts = {{0.5f, 10}};
        ParticleSystem* system = Make("Fx", s);
        system->Play();
        for (float step : c.steps) {
            system->Step(step);
        }
        EXPECT_EQ(system->ParticleCount(), c.expected)
            << "looping " << c.looping << ", " << c.steps.size() << " steps";
    }
}

TEST_F(ParticleSystemTest, RateEmitsOverTheCycleAndANonLoopingSystemFinishes) {
    ParticleSystemSettings s = Quiet();
    s.duration = 1.0f;
    s.looping = false;
    s.rateOverTime = 30.0f;
    ParticleSystem* counted = Make("Counted", s);
    // Make has already copied the settings into the first system, so this change affects only the
    // second.
    s.startLifetime = 0.25f;
    ParticleSystem* brief = Make("Brief", s);
    counted->Play();
    brief->Play();
    t.Seconds(0.5f);
    EXPECT_EQ(counted->ParticleCount(), 15);
    // This reaches 1.5 s. The brief system's last particles are born by 1 s and live 0.25 s, so
    // all are gone by about 1.25 s, while those of the other system last 100 s.
    t.Seconds(1.0f);
    EXPECT_EQ(counted->ParticleCount(), 30) << "nothing is emitted past the end of the cycle";
    EXPECT_FALSE(counted->IsEmitting());
    EXPECT_TRUE(counted->IsPlaying()) << "its particles still live";
    EXPECT_FALSE(brief->IsPlaying()) << "the cycle ended and its last particle died";
}

TEST_F(ParticleSystemTest, GravityAndShapeDecideWhereParticlesGo) {
    ParticleSystemSettings s = Quiet();
    // No speed and no radius leave gravity as the only thing that moves the particle from its
    // origin.
    s.startSpeed = 0.0f;
    s.shapeRadius = 0.0f;
    s.gravityModifier = 1.0f;
    ParticleSystem* falling = Make("Fall", s);
    falling->Emit(1);
    for (int i = 0; i < 60; ++i) {
        falling->Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(falling->Particles()[0].velocity.y, -9.81f, 1e-3f);
    // Exact free fall over 1 s is 9.81 / 2 = 4.905. Sixty steps land near 4.82 or 4.99, depending
    // on whether position or velocity is updated first, and the margin accepts both.
    EXPECT_NEAR(falling->Particles()[0].position.y, -4.9f, 0.1f);

    ParticleSystemSettings cone = Quiet();
    cone.shapeAngle = 20.0f;
    ParticleSystem* fountain = Make("Cone", cone);
    // Turning the system shows that particle velocities are in its local space: they must pass
    // through TransformDirection before being compared with its forward direction.
    fountain->GetTransform()->SetRotation(Quat::Euler(-90.0f, 0.0f, 0.0f));
    cone.shape = ParticleShape::Sphere;
    cone.shapeRadius = 2.0f;
    ParticleSystem* ball = Make("Sphere", cone);
    fountain->Emit(200);
    // No Step follows, so the positions checked below are those at birth, which must lie within
    // the shape's radius.
    ball->Emit(200);
    Vec3 up = fountain->GetTransform()->Forward();
    for (const Particle& p : fountain->Particles()) {
        EXPECT_LE(Vec3::Angle(fountain->GetTransform()->TransformDirection(p.velocity), up), 20.01f);
        EXPECT_LE(p.position.Length(), 1.0001f);
    }
    for (const Particle& p : ball->Particles()) {
        EXPECT_LE(p.position.Length(), 2.0001f);
        EXPECT_NEAR(Vec3::Angle(p.position, p.velocity), 0.0f, 0.1f) << "flies outwards";
    }
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesMoveWithTheSystem) {
    ParticleSystemSettings s = Quiet();
    // With no speed and no radius the particle is born exactly at the system's origin, so the
    // positions can be compared without a margin.
    s.startSpeed = 0.0f;
    s.shapeRadius = 0.0f;
    ParticleSystem* local = Make("Local", s);
    s.simulationSpace = ParticleSimulationSpace::World;
    ParticleSystem* world = Make("World", s);
    for (ParticleSystem* system : {local, world}) {
        // The particle is born at x = 1 and the system then moves to x = 5. In local space it is
        // carried along to 5, and in world space it stays at 1.
        system->GetTransform()->SetPosition({1, 0, 0});
        system->Emit(1);
        system->GetTransform()->SetPosition({5, 0, 0});
    }
    EXPECT_EQ(local->WorldPosition(local->Particles()[0]), Vec3(5, 0, 0));
    EXPECT_EQ(world->WorldPosition(world->Particles()[0]), Vec3(1, 0, 0));
}

TEST_F(ParticleSystemTest, SizeAndColourChangeOverLifetime) {
    ParticleSystemSettings s = Quiet();
    s.startLifetime = 2.0f;
    s.startSize = 2.0f;
    s.startColor = Color(1, 0.5f, 1, 1);
    // Keys are placed by fraction of the lifetime, not by seconds. After 1 s of 2 s the fraction
    // is 0.5, so the size is 2 x 0.5 = 1, green is 0.5 x 1 and alpha 1 x 0.5. Read as seconds, the
    // size would already be 0.
    s.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    s.colorOverLifetime.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    ParticleSystem* system = Make("Fx", s);
    system->Emit(1);
    system->Step(1.0f);
    const Particle& p = system->Particles()[0];
    EXPECT_FLOAT_EQ(p.size, 1.0f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
}

TEST_F(ParticleSystemTest, SeededRunsRepeatAndTheCapHolds) {
    ParticleSystemSettings s = Quiet();
    s.startSpeed = FloatRange(1.0f, 4.0f);
    s.maxParticles = 50;
    std::vector<Vec3> first;
    for (int run = 0; run < 2; ++run) {
        // Both runs need the same seed and the same object name, since systems with different
        // names scatter differently.
        Random::Global().SetSeed(7);
        ParticleSystem* system = Make("Fx", s);
        // 80 are asked for but only 50 fit, and the surplus is dropped without an error.
        system->Emit(80);
        EXPECT_EQ(system->ParticleCount(), 50);
        system->Step(0.5f);
        if (run == 0) {
            for (const Particle& p : system->Particles()) {
                first.push_back(p.position);
            }
        } else {
            for (std::size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(system->Particles()[i].position, first[i]);
            }
        }
    }
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGamesRandomDrawsAlone) {
    // A hit's effect must not change how many pieces the hit throws.
    ParticleSystemSettings s = Quiet();
    s.startSpeed = FloatRange(1.0f, 4.0f);
    Random::Global().SetSeed(7);
    // The first draw after seeding is the reference. The same draw after an effect of 20 particles
    // must match it, so emission may take nothing from the global generator, even though the speed
    // range makes it need random numbers.
    const std::uint64_t expected = Random::Global().NextU64();
    Random::Global().SetSeed(7);
    Make("Chips", s)->Emit(20);
    EXPECT_EQ(Random::Global().NextU64(), expected);
    // Two systems of different names scatter differently.
    ParticleSystem* a = Make("Dust", s);
    ParticleSystem* b = Make("Smoke", s);
    a->Emit(1);
    b->Emit(1);
    a->Step(0.5f);
    b->Step(0.5f);
    EXPECT_NE(a->Particles()[0].position, b->Particles()[0].position);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndClearsWhenItsObjectGoesInactive) {
    ParticleSystemSettings s;
    s.rateOverTime = 60.0f;
    // The settings keep their default play on awake, so Make's final SetActive(true) starts the
    // system without a call to Play.
    ParticleSystem* system = Make("Fx", s);
    EXPECT_TRUE(system->IsPlaying());
    t.Seconds(0.5f);
    EXPECT_GT(system->ParticleCount(), 20);
    system->GetGameObject()->SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    // Becoming active again restarts playback, so play on awake applies to each activation and not
    // just the first.
    system->GetGameObject()->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());

    ParticleSystem* idle = Make("Idle", Quiet());
    t.Seconds(0.5f);
    EXPECT_FALSE(idle->IsPlaying());
    EXPECT_EQ(idle->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SettingsReadFromSceneData) {
    using Codec = FieldCodec<ParticleSystemSettings>;
    FieldReadContext none;
    ParticleSystemSettings s;
    ASSERT_EQ(Codec::Read(nlohmann::json::parse(R"({"duration": 1, "looping": false, "startSpeed": [1, 3],
        "simulationSpace": "World", "shape": "Sphere", "bursts": [{"time": 0, "count": 12}],
        "colorOverLifetime": [{"time": 0, "color": [1, 1, 1]}, {"time": 1, "color": [1, 0, 0, 0]}]})"),
                          s, none),
              "");
    EXPECT_FALSE(s.looping);
    // A two-element list is read as [min, max], which is why [3, 1] is refused below.
    EXPECT_EQ(s.startSpeed.max, 3.0f);
    EXPECT_EQ(s.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(s.shape, ParticleShape::Sphere);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.rateOverTime, 10.0f) << "keys left out keep their defaults";
    ParticleSystemSettings back;
    EXPECT_EQ(Codec::Read(Codec::Write(s), back, none), "");
    EXPECT_EQ(back.colorOverLifetime.keys.size(), 2u);

    struct Bad {
        const char* json;
        const char* error;
    };
    for (const Bad& bad :
         {Bad{R"({"shape": "Box"})", "shape: unknown value \"Box\"; expected one of Cone, Sphere"},
          Bad{R"({"startSpeed": [3, 1]})", "startSpeed: expected a number or [min, max]"},
          Bad{R"({"duration": 0})", "duration: a cycle lasts more than 0 seconds"},
          Bad{R"({"bursts": [{"time": 1}]})", "bursts: [0]: expected"},
          Bad{R"({"startSped": 1})", "startSped: unknown particle setting"}}) {
        ParticleSystemSettings untouched;
        // Only part of the message is compared, so wording after the matched text can change
        // without breaking these cases.
        EXPECT_THAT(Codec::Read(nlohmann::json::parse(bad.json), untouched, none),
                    ::testing::HasSubstr(bad.error));
        // 5 is the default duration. A failed read must leave the target as it was, which matters
        // most for the case whose own duration of 0 is refused.
        EXPECT_EQ(untouched.duration, 5.0f);
    }
}

}  // namespace
}  // namespace isles
