#include <gmock/gmock.h>

#include "engine/EngineClasses.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, CollidersBelongToTheNearestBodyOnTheObjectOrAbove) {
    Ground();
    GameObject* cart = t.Create("Cart");
    cart->GetTransform()->SetPosition({0, 3, 0});
    GameObject* left = t.Create("Left", cart->GetTransform());
    left->GetTransform()->SetLocalPosition({-1, 0, 0});
    auto* leftBox = left->AddComponent<BoxCollider>();
    GameObject* right = t.Create("Right", cart->GetTransform());
    right->GetTransform()->SetLocalPosition({1, 0, 0});
    auto* rightBox = right->AddComponent<BoxCollider>();
    // Static until a body appears above them.
    EXPECT_EQ(leftBox->AttachedRigidbody(), nullptr);
    auto* body = cart->AddComponent<Rigidbody>();
    EXPECT_EQ(leftBox->AttachedRigidbody(), body);
    EXPECT_EQ(rightBox->AttachedRigidbody(), body);
    Steps(150);
    // The two boxes rest side by side on the ground, level.
    EXPECT_NEAR(cart->GetTransform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(Quat::Angle(cart->GetTransform()->Rotation(), Quat::Identity()), 0.0f, 0.5f);
    // Without the body they are static again and stay where they are.
    Destroy(body);
    Steps(1);
    EXPECT_EQ(leftBox->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(leftBox->InPhysicsWorld());
    Vec3 placed = cart->GetTransform()->Position();
    Steps(20);
    EXPECT_EQ(cart->GetTransform()->Position(), placed);
}

TEST_F(ColliderTest, ANestedBodyTakesTheCollidersBelowIt) {
    physics.SetGravity({});
    Rigidbody* outer = Crate("Outer", {0, 0, 0});
    GameObject* inner = t.Create("Inner", outer->GetTransform());
    inner->GetTransform()->SetLocalPosition({3, 0, 0});
    auto* innerBox = inner->AddComponent<BoxCollider>();
    EXPECT_EQ(innerBox->AttachedRigidbody(), outer);
    auto* innerBody = inner->AddComponent<Rigidbody>();
    EXPECT_EQ(innerBox->AttachedRigidbody(), innerBody);
    EXPECT_EQ(outer->GetComponent<BoxCollider>()->AttachedRigidbody(), outer);
    innerBody->SetEnabled(false);
    EXPECT_EQ(innerBox->AttachedRigidbody(), outer);
}

TEST_F(ColliderTest, APartMovedUnderAnotherBodyChangesOwnerAtTheNextStep) {
    physics.SetGravity({});
    Rigidbody* first = Crate("First", {0, 0, 0});
    Rigidbody* second = Crate("Second", {10, 0, 0});
    GameObject* part = t.Create("Part", first->GetTransform());
    part->GetTransform()->SetLocalPosition({0, 2, 0});
    auto* sphere = part->AddComponent<SphereCollider>();
    ASSERT_EQ(sphere->AttachedRigidbody(), first);
    part->GetTransform()->SetParent(second->GetTransform());
    Steps(1);
    EXPECT_EQ(sphere->AttachedRigidbody(), second);
    second->SetVelocity({0, 0, 1});
    Steps(10);
    // The part kept its world placement when it moved, and now travels with the second body.
    auto hit = physics.Raycast({0, 2, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sphere);
    EXPECT_NEAR(hit->distance, 5.0f + 0.2f - 0.5f, 1e-3f);
}

// A body's trigger on a child object (as on a piece) follows the child when code moves it, also
// while the body rests asleep and the step checks the child without visiting its records.
TEST_F(ColliderTest, AChildTriggerMovedByCodeFollowsWhileItsBodySleeps) {
    Ground();
    Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
    GameObject* sensor = t.Create("Sensor", crate->GetTransform());
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetRadius(0.5f);
    trigger->SetIsTrigger(true);
    Steps(100);
    ASSERT_TRUE(crate->IsSleeping());
    auto triggersAt = [&](Vec3 point) {
        std::vector<Collider*> found;
        for (Collider* collider :
             physics.OverlapSphere(point, 0.1f, kAllLayers, QueryTriggerInteraction::Collide)) {
            if (collider->IsTrigger()) {
                found.push_back(collider);
            }
        }
        return found;
    };
    Vec3 rest = crate->GetTransform()->Position();
    EXPECT_THAT(triggersAt(rest), ElementsAre(trigger));
    for (Vec3 offset : {Vec3{5, 0, 0}, Vec3{0, 0, -4}, Vec3{}}) {
        sensor->GetTransform()->SetLocalPosition(offset);
        Steps(1);
        EXPECT_THAT(triggersAt(rest + offset), ElementsAre(trigger)) << offset.x << " " << offset.z;
        if (offset != Vec3{}) {
            EXPECT_THAT(triggersAt(rest), IsEmpty());
        }
    }
}

// The step reads only the transforms whose changes it is told of, and those of bodies whose
// placement depends on more: a collider moved deeper below its body follows the objects between.
TEST_F(ColliderTest, AChildColliderMovedDeeperFollowsTheObjectsBetween) {
    physics.SetGravity({});
    Rigidbody* crate = Crate("Crate", {0, 0, 0});
    GameObject* sensor = t.Create("Sensor", crate->GetTransform());
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetRadius(0.5f);
    trigger->SetIsTrigger(true);
    Steps(1);
    GameObject* arm = t.Create("Arm", crate->GetTransform());
    sensor->GetTransform()->SetParent(arm->GetTransform());
    Steps(1);
    for (Vec3 reach : {Vec3{4, 0, 0}, Vec3{0, 0, -3}}) {
        arm->GetTransform()->SetLocalPosition(reach);
        Steps(1);
        EXPECT_THAT(physics.OverlapSphere(reach, 0.1f, kAllLayers, QueryTriggerInteraction::Collide),
                    ElementsAre(trigger))
            << reach.x << " " << reach.z;
    }
}

// A child whose colliders were parts of the body above becomes a body of its own and then a root:
// code moving it moves that body, though the body above let go of the child's colliders one by one.
TEST_F(ColliderTest, AChildThatBecomesABodyIsMovedByCode) {
    physics.SetGravity({});
    Rigidbody* outer = Crate("Outer", {0, 0, 0});
    GameObject* inner = t.Create("Inner", outer->GetTransform());
    inner->GetTransform()->SetLocalPosition({3, 0, 0});
    inner->AddComponent<BoxCollider>();
    auto* sensor = inner->AddComponent<SphereCollider>();
    sensor->SetIsTrigger(true);
    Steps(1);
    auto* body = inner->AddComponent<Rigidbody>();
    Steps(1);
    inner->GetTransform()->SetParent(nullptr);
    Steps(1);
    for (float height : {5.0f, -2.0f}) {
        inner->GetTransform()->SetPosition({3, height, 0});
        Steps(1);
        EXPECT_NEAR(body->Position().y, height, 1e-4f);
        EXPECT_TRUE(physics.Raycast({3, height + 3, 0}, {0, -1, 0}));
    }
}

// A piece switched off while carried (no gravity, kinematic, colliders off) and on again.
TEST_F(ColliderTest, APieceCarriedAndDroppedAgainLandsAgain) {
    Ground();
    GameObject* piece = t.Create("Piece");
    piece->GetTransform()->SetPosition({0, 1, 0});
    auto* trigger = piece->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    auto* solid = piece->AddComponent<MeshCollider>();
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back({i & 1 ? 0.2f : -0.2f, i & 2 ? 0.2f : -0.2f, i & 4 ? 0.2f : -0.2f});
    }
    // The hull needs only the corners; the triangles are there to make a valid mesh.
    solid->SetMesh(corners, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                             2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    solid->SetConvex(true);
    auto* body = piece->AddComponent<Rigidbody>();
    Steps(100);
    ASSERT_NEAR(piece->GetTransform()->Position().y, 0.2f, 0.03f);
    auto enable = [&](bool on) {
        body->SetUseGravity(on);
        body->SetIsKinematic(!on);
        trigger->SetEnabled(on);
        solid->SetEnabled(on);
    };
    enable(false);
    for (int i = 0; i < 20; ++i) {
        piece->GetTransform()->SetPosition({0, 1 + i * 0.2f, 0});
        Steps(1);
    }
    EXPECT_NEAR(piece->GetTransform()->Position().y, 4.8f, 1e-5f);
    EXPECT_TRUE(physics.OverlapSphere({0, 4.8f, 0}, 0.5f).empty());
    enable(true);
    Steps(150);
    // Dropped from there it may bounce off to the side: it is found wherever it came to rest.
    Vec3 rest = piece->GetTransform()->Position();
    EXPECT_NEAR(rest.y, 0.2f, 0.03f);
    EXPECT_EQ(physics.OverlapSphere(rest, 0.1f, kAllLayers, QueryTriggerInteraction::Ignore),
              std::vector<Collider*>{solid});
}

TEST_F(ColliderTest, ChangingTheShapeOrScaleTakesEffect) {
    BoxCollider* box = StaticBox("Box", {0, 0, 5}, Vec3::One());
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f);
    box->SetSize({1, 1, 3});
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f, 1e-4f);
    box->SetCenter({0, 0, 1});
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f);
    // A transform scaled or moved by code is picked up at the next step.
    box->GetTransform()->SetLocalScale({1, 1, 0.5f});
    box->GetTransform()->SetPosition({0, 0, 6});
    Steps(1);
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.5f - 0.75f, 1e-4f);
    box->SetIsTrigger(true);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnlimited, kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
}

TEST_F(ColliderTest, AStaticColliderMovedAwayLetsWhatRestsOnItFall) {
    BoxCollider* shelf = StaticBox("Shelf", {0, 1, 0}, {2, 0.2f, 2});
    Rigidbody* crate = Crate("Crate", {0, 1.6f, 0});
    Steps(200);
    ASSERT_TRUE(crate->IsSleeping());
    shelf->GetTransform()->SetPosition({10, 1, 0});
    Steps(20);
    EXPECT_LT(crate->GetTransform()->Position().y, 1.0f);
}

TEST_F(ColliderTest, DisablingWhatABodyRestsOnWakesIt) {
    BoxCollider* shelf = StaticBox("Shelf", {0, 1, 0}, {2, 0.2f, 2});
    Rigidbody* crate = Crate("Crate", {0, 1.6f, 0});
    Steps(200);
    ASSERT_TRUE(crate->IsSleeping());
    shelf->SetEnabled(false);
    Steps(20);
    EXPECT_LT(crate->GetTransform()->Position().y, 1.0f);
}

TEST_F(ColliderTest, ACopiedBodyIsABodyOfItsOwn) {
    physics.SetGravity({});
    Rigidbody* original = Ball("Original", {0, 0, 0});
    original->SetMass(3.0f);
    GameObject* copy = Instantiate(*original->GetGameObject(), Vec3{5, 0, 0}, Quat::Identity());
    auto* body = copy->GetComponent<Rigidbody>();
    EXPECT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(copy->GetComponent<SphereCollider>()->AttachedRigidbody(), body);
    body->SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_NEAR(copy->GetTransform()->Position().x, 5.2f, 1e-4f);
    EXPECT_EQ(original->GetTransform()->Position(), Vec3(0, 0, 0));
}

TEST_F(ColliderTest, ABadMeshIsReportedAndCollidesWithNothing) {
    GameObject* object = t.Create("Rock");
    auto* mesh = object->AddComponent<MeshCollider>();
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error, "MeshCollider on 'Rock': index 3 at position 2 names no vertex"));
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1});
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "are not a whole number of triangles"));
    EXPECT_THAT(physics.OverlapSphere({0, 0, 0}, 5.0f), IsEmpty());
}

TEST_F(ColliderTest, AConcaveMeshOnADynamicBodyCollidesAsItsHull) {
    Ground();
    GameObject* object = t.Create("Piece");
    object->GetTransform()->SetPosition({0, 2, 0});
    // A tetrahedron-like open fan: concave as given.
    object->AddComponent<MeshCollider>()->SetMesh(
        {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 0.6f, 0}}, {0, 3, 1, 1, 3, 2});
    object->AddComponent<Rigidbody>();
    Steps(150);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "collides as its convex hull"));
    EXPECT_NEAR(object->GetTransform()->Position().y, 0.0f, 0.05f);
}

TEST_F(ColliderTest, AConcaveMeshIsGroundThatRaysPassFromBehind) {
    GameObject* object = t.Create("Terrain");
    object->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                  {0, 2, 1, 0, 3, 2});
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    Steps(150);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.03f);
    EXPECT_FALSE(physics.Raycast({3, -1, 3}, {0, 1, 0}));
    EXPECT_NEAR(physics.Raycast({3, 1, 3}, {0, -1, 0})->distance, 1.0f, 1e-4f);
}

TEST_F(ColliderTest, IgnoredLayersPassThroughEachOther) {
    BoxCollider* ground = Ground();
    ground->GetGameObject()->SetLayer(9);
    BoxCollider* zone = StaticBox("Zone", {0, 2, 0}, {4, 1, 4}, true);
    zone->GetGameObject()->SetLayer(9);
    Listen(zone->GetGameObject());
    Rigidbody* ball = Ball("Ball", {0, 4, 0}, 0.25f);
    ball->GetGameObject()->SetLayer(8);
    physics.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
    Steps(60);
    EXPECT_LT(ball->GetTransform()->Position().y, -1.0f);
    EXPECT_THAT(calls, IsEmpty());
    // Colliding again, a body resting across the boundary is pushed back out.
    ball->GetTransform()->SetPosition({0, 0.1f, 0});
    ball->SetVelocity({});
    Steps(1);
    physics.IgnoreLayerCollision(8, 9, false);
    Steps(60);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.25f, 0.03f);
    physics.IgnoreLayerCollision(8, 40);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "layers are 0-31"));
}

// Colliders that enter the world on layers that do not meet and then change layer meet from then
// on, whether the body or the static colliders change.
TEST_F(ColliderTest, ALayerChangedInTheWorldCountsForTheContactsThatBeginAfter) {
    for (bool bodyChanges : {true, false}) {
        SCOPED_TRACE(bodyChanges ? "the ball changes layer" : "the ground and zone change layer");
        calls.clear();
        BoxCollider* ground = Ground();
        BoxCollider* zone = StaticBox("Zone", {0, 2, 0}, {4, 1, 4}, true);
        Rigidbody* ball = Ball("Ball", {0, 4, 0}, 0.25f);
        ground->GetGameObject()->SetLayer(9);
        zone->GetGameObject()->SetLayer(9);
        ball->GetGameObject()->SetLayer(8);
        physics.IgnoreLayerCollision(8, 9);
        Listen(zone->GetGameObject());
        Steps(1);
        if (bodyChanges) {
            ball->GetGameObject()->SetLayer(7);
        } else {
            ground->GetGameObject()->SetLayer(7);
            zone->GetGameObject()->SetLayer(7);
        }
        Steps(60);
        EXPECT_NEAR(ball->GetTransform()->Position().y, 0.25f, 0.03f);
        EXPECT_THAT(calls, ElementsAre("Zone TriggerEnter Ball", "Zone TriggerExit Ball"));
        for (GameObject* object : {ground->GetGameObject(), zone->GetGameObject(), ball->GetGameObject()}) {
            Destroy(object);
        }
        Steps(1);
        physics.IgnoreLayerCollision(8, 9, false);
    }
}

TEST_F(ColliderTest, ChangingTheMatrixEndsAndRestoresContactsOfBodiesAtRest) {
    physics.SetGravity({});
    BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    zone->GetGameObject()->SetLayer(6);
    Listen(zone->GetGameObject());
    Ball("Ball", {0, 0, 0}, 0.25f)->GetGameObject()->SetLayer(8);
    Steps(1);
    physics.IgnoreLayerCollision(6, 8);
    Steps(1);
    physics.IgnoreLayerCollision(6, 8, false);
    Steps(1);
    EXPECT_THAT(calls,
                ElementsAre("Zone TriggerEnter Ball", "Zone TriggerExit Ball", "Zone TriggerEnter Ball"));
}

TEST_F(ColliderTest, StaticQueriesUseTheCurrentWorld) {
    StaticBox("Box", {0, 0, 5}, Vec3::One());
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance,
              physics.Raycast({0, 0, 0}, {0, 0, 1})->distance);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}).size(), 1u);
    Physics::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(4, 3));
}

TEST(PhysicsWithoutWorldTest, StaticQueriesWithoutAWorldReportIt) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics.Raycast needs a running world"));
}

TEST(PhysicsClassesTest, SceneFilesNameThePhysicsClassesAndTheirEnums) {
    RegisterEngineClasses();
    for (const char* name :
         {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        EXPECT_NE(ClassRegistry::FindByName(name), nullptr) << name;
    }
    const ClassInfoBase& rigidbody = *ClassRegistry::FindByName("Rigidbody");
    auto created = rigidbody.Create();
    FieldReadContext context;
    const FieldInfo* constraints = rigidbody.FindField("constraints");
    ASSERT_NE(constraints, nullptr);
    EXPECT_EQ(constraints->read(*created, "FreezeRotation", context), "");
    EXPECT_EQ(static_cast<Rigidbody&>(*created).Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(constraints->write(*created), "FreezeRotation");
    EXPECT_EQ(
        constraints->read(*created, nlohmann::json::array({"FreezePositionY", "FreezeRotationX"}), context),
        "");
    EXPECT_EQ(static_cast<Rigidbody&>(*created).Constraints(),
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
    EXPECT_EQ(constraints->write(*created), nlohmann::json::array({"FreezePositionY", "FreezeRotationX"}));
    EXPECT_EQ(constraints->read(*created, "Frozen", context),
              "unknown value \"Frozen\"; expected one of None, FreezePositionX, "
              "FreezePositionY, FreezePositionZ, FreezeRotationX, "
              "FreezeRotationY, FreezeRotationZ, FreezePosition, "
              "FreezeRotation, FreezeAll");
    const ClassInfoBase& capsule = *ClassRegistry::FindByName("CapsuleCollider");
    auto capsuleComponent = capsule.Create();
    const FieldInfo* direction = capsule.FindField("direction");
    EXPECT_EQ(direction->read(*capsuleComponent, "Z", context), "");
    EXPECT_EQ(static_cast<CapsuleCollider&>(*capsuleComponent).Direction(), CapsuleDirection::Z);
    EXPECT_EQ(direction->write(*capsuleComponent), "Z");
    EXPECT_NE(direction->read(*capsuleComponent, 2, context), "");
    EXPECT_NE(capsule.FindField("isTrigger"), nullptr);
    // List fields name the element at fault (this codec also builds in release mode).
    const ClassInfoBase& mesh = *ClassRegistry::FindByName("MeshCollider");
    auto meshComponent = mesh.Create();
    EXPECT_EQ(
        mesh.FindField("vertices")->read(*meshComponent, nlohmann::json::parse("[[0,0,0],[1,0]]"), context),
        "[1]: expected a list of 3 numbers");
}

}  // namespace
}  // namespace isles
