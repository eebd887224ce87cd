// One physics step of a field of the game's own wood pieces (the prefab: a box off its centre and a
// trigger sphere on a child object of its own layer), laid close enough for their triggers to
// overlap, most of them at rest while a few are knocked into the air again every few steps, as
// when the character chops among them. Next to it the same shapes in a bare Bullet world, set up
// as the engine sets them up (one-child compound, a trigger object that follows its body and
// sleeps with it, the same layer filtering), to show what the engine adds. The bare world reads
// its sizes, drags and layer rules from the loaded prefab, so that it stays the same scene when
// the content changes. It leaves drag to Bullet, as a program written straight on Bullet would;
// the engine applies it itself, to the moving bodies only.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/PairedSteps.h"
#include "engine/ContentSetup.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameClasses.h"

namespace {

using isles::Vec3;

constexpr float kStep = 0.02f;
constexpr float kSpacing = 0.9f;
// Every this many steps the next hundredth of the pieces is knocked up again.
constexpr int kKnockEvery = 10;

// What the bare world copies from the prefab.
struct PieceShapes {
    btVector3 boxHalf;
    btVector3 boxCentre;
    float triggerRadius = 0.0f;
    btVector3 triggerCentre;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    // Whether pieces meet pieces, triggers meet pieces and triggers meet triggers.
    bool piecesMeet = true;
    bool triggersMeetPieces = true;
    bool triggersMeet = true;
};

Vec3 Spot(int i, int count) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    float half = static_cast<float>(side) * kSpacing * 0.5f;
    return {static_cast<float>(i % side) * kSpacing - half, 0.05f,
            static_cast<float>(i / side) * kSpacing - half};
}

Vec3 Knock(int i) {
    return {static_cast<float>(i % 7) * 0.5f - 1.5f, 4.0f, static_cast<float>(i % 5) * 0.5f - 1.0f};
}

int KnockBatch(int count) {
    return std::max(1, count / 100);
}

// The field built from the real prefab, in a world playing the game's content (and so with its
// layer collisions).
class EnginePieces {
public:
    explicit EnginePieces(int count) {
        isles::Log::SetConsoleEnabled(false);
        isles::RegisterGameClasses();
        _physics = &isles::PhysicsWorld::Of(_world);
        _ready = isles::PlayContent(_world, ISLES_BENCH_CONTENT_DIR);
        isles::Scene& scene = _world.Scenes().CreateEmptyScene("Bench");
        isles::GameObject* ground = scene.CreateObject("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<isles::BoxCollider>()->SetSize({200, 1, 200});
        isles::ContentErrors errors;
        isles::PrefabRef prefab = _world.GetSystem<isles::ContentLibrary>()->Prefab("PieceWood.json", errors);
        _ready = _ready && prefab;
        for (int i = 0; _ready && i < count; ++i) {
            isles::GameObject* piece = prefab.Instantiate(Spot(i, count), isles::Quat::Identity());
            _pieces.push_back(piece->GetComponent<isles::Rigidbody>());
        }
        _ready = _ready && !_pieces.empty() && ReadShapes(*_pieces.front()->GetGameObject());
        for (int i = 0; i < 200; ++i) {
            _physics->FixedStep(_world);
        }
    }

    bool Ready() const { return _ready; }
    const PieceShapes& Shapes() const { return _shapes; }
    // Out of line, so that a profile tells the two worlds' steps apart.
    [[gnu::noinline]] void Step() {
        if (++_steps % kKnockEvery == 0) {
            int batch = KnockBatch(static_cast<int>(_pieces.size()));
            for (int k = 0; k < batch; ++k) {
                _next = (_next + 1) % static_cast<int>(_pieces.size());
                _pieces[static_cast<std::size_t>(_next)]->SetVelocity(Knock(_next));
            }
        }
        _physics->FixedStep(_world);
    }

private:
    // The shapes of one piece as the prefab made it: a box on the body's object and a trigger
    // sphere on its one child, all unscaled.
    bool ReadShapes(const isles::GameObject& piece) {
        auto* box = piece.GetComponent<isles::BoxCollider>();
        auto* body = piece.GetComponent<isles::Rigidbody>();
        isles::Transform* child =
            piece.GetTransform()->ChildCount() == 1 ? piece.GetTransform()->GetChild(0) : nullptr;
        auto* trigger = child ? child->GetGameObject()->GetComponent<isles::SphereCollider>() : nullptr;
        if (!box || !body || !trigger || !trigger->IsTrigger() || child->LocalPosition() != Vec3{} ||
            child->LocalRotation() != isles::Quat::Identity() ||
            piece.GetTransform()->LossyScale() != Vec3::One() || child->LocalScale() != Vec3::One()) {
            return false;
        }
        Vec3 half = box->Size() * 0.5f;
        _shapes.boxHalf = btVector3(half.x, half.y, half.z);
        _shapes.boxCentre = btVector3(box->Center().x, box->Center().y, box->Center().z);
        _shapes.triggerRadius = trigger->Radius();
        _shapes.triggerCentre = btVector3(trigger->Center().x, trigger->Center().y, trigger->Center().z);
        _shapes.mass = body->Mass();
        _shapes.drag = body->Drag();
        _shapes.angularDrag = body->AngularDrag();
        int pieceLayer = piece.Layer();
        int triggerLayer = child->GetGameObject()->Layer();
        _shapes.piecesMeet = !_physics->GetIgnoreLayerCollision(pieceLayer, pieceLayer);
        _shapes.triggersMeetPieces = !_physics->GetIgnoreLayerCollision(triggerLayer, pieceLayer);
        _shapes.triggersMeet = !_physics->GetIgnoreLayerCollision(triggerLayer, triggerLayer);
        // The bare world's ground meets both.
        return !_physics->GetIgnoreLayerCollision(0, pieceLayer) &&
               !_physics->GetIgnoreLayerCollision(0, triggerLayer);
    }

    isles::World _world;
    isles::PhysicsWorld* _physics = nullptr;
    std::vector<isles::Rigidbody*> _pieces;
    PieceShapes _shapes;
    bool _ready = false;
    long long _steps = 0;
    int _next = 0;
};

float DampingFor(float drag) {
    return std::clamp(1.0f - std::pow(1.0f + drag * kStep, -1.0f / kStep), 0.0f, 1.0f);
}

// The same field straight on Bullet.
class BarePieces {
public:
    BarePieces(int count, const PieceShapes& shapes)
        : _shapes(shapes), _box(shapes.boxHalf), _sphere(shapes.triggerRadius) {
        // The engine lets bodies sleep after 0.4 s at rest (Bullet keeps it in a global).
        gDeactivationTime = 0.4f;
        _world.setGravity(btVector3(0, -9.81f, 0));
        _world.setForceUpdateAllAabbs(false);
        _compound.addChildShape(btTransform(btQuaternion::getIdentity(), _shapes.boxCentre), &_box);
        _ground.setCollisionShape(&_groundShape);
        _ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        _ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        _world.addCollisionObject(&_ground, kGroundGroup, ~kGroundGroup);
        _ground.forceActivationState(ISLAND_SLEEPING);
        for (int i = 0; i < count; ++i) {
            AddPiece(Spot(i, count));
        }
        for (int i = 0; i < 200; ++i) {
            StepOnce();
        }
    }
    ~BarePieces() {
        for (int i = _world.getNumCollisionObjects() - 1; i >= 0; --i) {
            _world.removeCollisionObject(_world.getCollisionObjectArray()[i]);
        }
    }

    bool Ready() const { return true; }
    // Out of line, so that a profile tells the two worlds' steps apart.
    [[gnu::noinline]] void Step() {
        if (++_steps % kKnockEvery == 0) {
            int batch = KnockBatch(static_cast<int>(_bodies.size()));
            for (int k = 0; k < batch; ++k) {
                _next = (_next + 1) % static_cast<int>(_bodies.size());
                Vec3 v = Knock(_next);
                btRigidBody& body = *_bodies[static_cast<std::size_t>(_next)];
                body.setLinearVelocity(btVector3(v.x, v.y, v.z));
                body.activate(true);
                // Its trigger wakes with it for the coming step, as the engine wakes a body's
                // triggers before each step.
                _triggers[static_cast<std::size_t>(_next)]->forceActivationState(DISABLE_DEACTIVATION);
            }
        }
        StepOnce();
    }

private:
    // The layers as groups: the ground meets both; pieces and triggers meet as the prefab's
    // layers do.
    static constexpr int kGroundGroup = btBroadphaseProxy::StaticFilter;
    static constexpr int kPieceGroup = 64;
    static constexpr int kTriggerGroup = 128;

    int PieceMask() const {
        return kGroundGroup | (_shapes.piecesMeet ? kPieceGroup : 0) |
               (_shapes.triggersMeetPieces ? kTriggerGroup : 0);
    }
    int TriggerMask() const {
        return kGroundGroup | (_shapes.triggersMeetPieces ? kPieceGroup : 0) |
               (_shapes.triggersMeet ? kTriggerGroup : 0);
    }

    void AddPiece(Vec3 position) {
        btVector3 inertia;
        _compound.calculateLocalInertia(_shapes.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(_shapes.mass, nullptr, &_compound, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        btTransform pose(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z));
        body->setWorldTransform(pose);
        body->setFlags(BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, -9.81f, 0));
        body->setDamping(DampingFor(_shapes.drag), DampingFor(_shapes.angularDrag));
        body->setSleepingThresholds(0.1f, 0.1f);
        // Swept past its own half thickness, as the engine sweeps.
        float halfThickness = _shapes.boxHalf[_shapes.boxHalf.minAxis()];
        body->setCcdMotionThreshold(halfThickness);
        body->setCcdSweptSphereRadius(halfThickness * 0.9f);
        _world.addRigidBody(body.get(), kPieceGroup, PieceMask());
        auto trigger = std::make_unique<btCollisionObject>();
        trigger->setCollisionShape(&_sphere);
        trigger->setWorldTransform(pose * btTransform(btQuaternion::getIdentity(), _shapes.triggerCentre));
        trigger->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
        _world.addCollisionObject(trigger.get(), kTriggerGroup, TriggerMask());
        trigger->forceActivationState(DISABLE_DEACTIVATION);
        _bodies.push_back(std::move(body));
        _triggers.push_back(std::move(trigger));
    }

    void StepOnce() {
        _world.stepSimulation(kStep, 0, kStep);
        // Triggers follow their bodies and sleep with them.
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            btRigidBody& body = *_bodies[i];
            btCollisionObject& trigger = *_triggers[i];
            if (body.isActive()) {
                trigger.setWorldTransform(body.getWorldTransform() *
                                          btTransform(btQuaternion::getIdentity(), _shapes.triggerCentre));
            }
            int state = body.isActive() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
            if (trigger.getActivationState() != state) {
                trigger.forceActivationState(state);
            }
        }
    }

    PieceShapes _shapes;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    btBoxShape _groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape _box;
    btCompoundShape _compound{false};
    btSphereShape _sphere;
    btCollisionObject _ground;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::unique_ptr<btCollisionObject>> _triggers;
    long long _steps = 0;
    int _next = 0;
};

// Both fields stepped in turn, each step timed on its own, so that a busy machine slows both alike.
void BM_PiecesOverBareBullet(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    EnginePieces engine(count);
    if (!engine.Ready()) {
        state.SkipWithError(
            "the game's content or its wood piece prefab did not load as a box and a trigger");
        return;
    }
    BarePieces bare(count, engine.Shapes());
    isles::bench::MeasurePairedSteps(state, engine, bare);
}
BENCHMARK(BM_PiecesOverBareBullet)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);

}  // namespace
