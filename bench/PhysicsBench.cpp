#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/PairedSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// One physics step of a scene like a busy island: 200 crates at rest on the ground, 300 small
// balls in flight and 50 trigger volumes they fly through. The flying balls are thrown again every
// 75 steps so that every run measures the same kind of work. The same bodies also step in a bare
// Bullet world set up the same way, to show what the engine adds to Bullet's own work.

namespace {

using isles::Vec3;

constexpr int kResting = 200;
constexpr int kFlying = 300;
constexpr int kTriggers = 50;
constexpr float kStep = 0.02f;
constexpr int kThrowEvery = 75;
constexpr float kBallRadius = 0.25f;
constexpr float kCrateSize = 0.5f;

// A small deterministic generator so that both worlds get the same scene.
class Sequence {
public:
    float Next(float low, float high) {
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        float unit = static_cast<float>(_state >> 40) / static_cast<float>(1u << 24);
        return low + (high - low) * unit;
    }

private:
    std::uint64_t _state = 0x9e3779b97f4a7c15ull;
};

struct Layout {
    std::vector<Vec3> crates;
    std::vector<Vec3> ballStarts;
    std::vector<Vec3> ballVelocities;
    std::vector<Vec3> triggers;

    Layout() {
        for (int i = 0; i < kResting; ++i) {
            crates.push_back({-30.0f + (i % 20) * 1.0f, kCrateSize * 0.5f, -5.0f + (i / 20) * 1.0f});
        }
        Sequence random;
        for (int i = 0; i < kFlying; ++i) {
            ballStarts.push_back({random.Next(5, 25), random.Next(8, 14), random.Next(-10, 10)});
            ballVelocities.push_back({random.Next(-3, 3), random.Next(2, 6), random.Next(-3, 3)});
        }
        for (int i = 0; i < kTriggers; ++i) {
            triggers.push_back({random.Next(5, 25), random.Next(6, 16), random.Next(-10, 10)});
        }
    }
};

const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

// The scene built from engine components.
class EngineScene {
public:
    EngineScene() {
        isles::Log::SetConsoleEnabled(false);
        isles::Scene& scene = _world.Scenes().CreateEmptyScene("Bench");
        _physics = &isles::PhysicsWorld::Of(_world);
        const Layout& layout = TheLayout();
        isles::GameObject* ground = scene.CreateObject("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<isles::BoxCollider>()->SetSize({80, 1, 80});
        for (Vec3 position : layout.triggers) {
            isles::GameObject* zone = scene.CreateObject("Zone");
            zone->GetTransform()->SetPosition(position);
            auto* box = zone->AddComponent<isles::BoxCollider>();
            box->SetSize({2, 2, 2});
            box->SetIsTrigger(true);
        }
        for (Vec3 position : layout.crates) {
            isles::GameObject* crate = scene.CreateObject("Crate");
            crate->GetTransform()->SetPosition(position);
            crate->AddComponent<isles::BoxCollider>()->SetSize(Vec3::One() * kCrateSize);
            _crates.push_back(crate->AddComponent<isles::Rigidbody>());
        }
        Settle();
        for (Vec3 position : layout.ballStarts) {
            isles::GameObject* ball = scene.CreateObject("Ball");
            ball->GetTransform()->SetPosition(position);
            ball->AddComponent<isles::SphereCollider>()->SetRadius(kBallRadius);
            _balls.push_back(ball->AddComponent<isles::Rigidbody>());
        }
        Throw();
    }

    // Out of line, so that a profile tells the two worlds' steps apart.
    [[gnu::noinline]] void Step() {
        if (++_steps % kThrowEvery == 0) {
            Throw();
        }
        _physics->FixedStep(_world);
    }

    bool CratesAsleep() const {
        for (const isles::Rigidbody* crate : _crates) {
            if (!crate->IsSleeping()) {
                return false;
            }
        }
        return true;
    }

    isles::PhysicsWorld& Physics() { return *_physics; }

private:
    void Settle() {
        for (int i = 0; i < 200; ++i) {
            _physics->FixedStep(_world);
        }
    }
    void Throw() {
        const Layout& layout = TheLayout();
        for (std::size_t i = 0; i < _balls.size(); ++i) {
            _balls[i]->GetTransform()->SetPositionAndRotation(layout.ballStarts[i], isles::Quat::Identity());
            _balls[i]->SetVelocity(layout.ballVelocities[i]);
            _balls[i]->SetAngularVelocity({});
        }
    }

    isles::World _world;
    isles::PhysicsWorld* _physics = nullptr;
    std::vector<isles::Rigidbody*> _crates;
    std::vector<isles::Rigidbody*> _balls;
    long long _steps = 0;
};

// The same scene straight on Bullet, configured as the engine configures it.
class BareScene {
public:
    BareScene() {
        // The engine lets bodies sleep after 0.4 s at rest (Bullet keeps it in a global).
        gDeactivationTime = 0.4f;
        _world.setGravity(btVector3(0, -9.81f, 0));
        _world.setForceUpdateAllAabbs(false);
        const Layout& layout = TheLayout();
        AddStatic(_groundShape, {0, -0.5f, 0}, false);
        for (Vec3 position : layout.triggers) {
            AddStatic(_triggerShape, position, true);
        }
        for (Vec3 position : layout.crates) {
            _crates.push_back(AddBody(_crateShape, position, kCrateSize * 0.5f));
        }
        for (int i = 0; i < 200; ++i) {
            _world.stepSimulation(kStep, 0, kStep);
        }
        for (Vec3 position : layout.ballStarts) {
            _balls.push_back(AddBody(_ballShape, position, kBallRadius));
        }
        Throw();
    }
    ~BareScene() {
        for (int i = _world.getNumCollisionObjects() - 1; i >= 0; --i) {
            _world.removeCollisionObject(_world.getCollisionObjectArray()[i]);
        }
    }

    // Out of line, so that a profile tells the two worlds' steps apart.
    [[gnu::noinline]] void Step() {
        if (++_steps % kThrowEvery == 0) {
            Throw();
        }
        _world.stepSimulation(kStep, 0, kStep);
    }

    bool CratesAsleep() const {
        for (const auto& crate : _crates) {
            if (crate->getActivationState() != ISLAND_SLEEPING) {
                return false;
            }
        }
        return true;
    }

private:
    void AddStatic(btCollisionShape& shape, Vec3 position, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        _world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        object->forceActivationState(ISLAND_SLEEPING);
        _statics.push_back(std::move(object));
    }
    btRigidBody* AddBody(btCollisionShape& shape, Vec3 position, float halfThickness) {
        btVector3 inertia;
        shape.calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
        body->setFlags(BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, -9.81f, 0));
        // The engine's default angular drag of 0.05 per second.
        body->setDamping(0.0f, 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep));
        body->setSleepingThresholds(0.1f, 0.1f);
        body->setCcdMotionThreshold(halfThickness);
        body->setCcdSweptSphereRadius(halfThickness * 0.9f);
        _world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        btRigidBody* added = body.get();
        _bodies.push_back(std::move(body));
        return added;
    }
    void Throw() {
        const Layout& layout = TheLayout();
        for (std::size_t i = 0; i < _balls.size(); ++i) {
            Vec3 p = layout.ballStarts[i];
            Vec3 v = layout.ballVelocities[i];
            btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            _balls[i]->setWorldTransform(pose);
            _balls[i]->setInterpolationWorldTransform(pose);
            _balls[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
            _balls[i]->setAngularVelocity(btVector3(0, 0, 0));
            _balls[i]->activate(true);
        }
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    btBoxShape _groundShape{btVector3(40, 0.5f, 40)};
    btBoxShape _triggerShape{btVector3(1, 1, 1)};
    btBoxShape _crateShape{btVector3(kCrateSize * 0.5f, kCrateSize * 0.5f, kCrateSize * 0.5f)};
    btSphereShape _ballShape{kBallRadius};
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<btRigidBody*> _crates;
    std::vector<btRigidBody*> _balls;
    long long _steps = 0;
};

using Clock = std::chrono::steady_clock;

// One step after another of either scene, with the time of a step as a share of the 20 ms the
// step stands for.
template <typename Scene>
void StepScene(benchmark::State& state) {
    Scene scene;
    if (!scene.CratesAsleep()) {
        state.SkipWithError("the resting crates did not fall asleep");
        return;
    }
    Clock::duration spent{};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        scene.Step();
        spent += Clock::now() - start;
    }
    double stepSeconds =
        std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["percent_of_20ms_step"] = 100.0 * stepSeconds / kStep;
}

void BM_PhysicsStep(benchmark::State& state) {
    StepScene<EngineScene>(state);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    StepScene<BareScene>(state);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn, each step timed on its own, so that a busy machine slows both alike:
// the ratio is the engine's cost over Bullet's own work.
void BM_EngineOverBareBullet(benchmark::State& state) {
    EngineScene engine;
    BareScene bare;
    isles::bench::MeasurePairedSteps(state, engine, bare);
}
BENCHMARK(BM_EngineOverBareBullet)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// An attack's sweep in that scene: a sphere of radius 1.5 straight up without limit, from points
// among the crates and the balls.
void BM_SphereCastAllUp(benchmark::State& state) {
    EngineScene scene;
    for (int i = 0; i < 40; ++i) {
        scene.Step();
    }
    Sequence random;
    std::vector<Vec3> origins;
    for (int i = 0; i < 64; ++i) {
        origins.push_back({random.Next(-30, 25), 0.5f, random.Next(-10, 10)});
    }
    std::size_t next = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto found = scene.Physics().SphereCastAll(origins[next], 1.5f, {0, 1, 0});
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
        next = (next + 1) % origins.size();
    }
    state.counters["hits_per_query"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SphereCastAllUp)->Unit(benchmark::kMicrosecond);

}  // namespace
