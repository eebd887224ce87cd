#include <gmock/gmock.h>

#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;

// A closed cube of edge 2 around the origin, its triangles facing outwards.
void CubeMesh(MeshCollider& mesh, bool convex) {
    std::vector<Vec3> vertices;
    for (int i = 0; i < 8; ++i) {
        vertices.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    }
    std::vector<int> indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    mesh.SetMesh(vertices, indices);
    mesh.SetConvex(convex);
}

// Ways to put a shape of (about) edge 2 around an object's origin.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> build;
    // Distances from the shape's centre to its surface along each axis.
    Vec3 extent;
    // False for shapes that are only a surface, with no inside.
    bool solid = true;
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

const ShapeCase kShapes[] = {
    {"Box",
     [](GameObject& o) {
         o.AddComponent<BoxCollider>()->SetSize({2, 2, 2});
     },
     {1, 1, 1}},
    {"Sphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->SetRadius(1.0f); }, {1, 1, 1}},
    {"CapsuleAlongZ",
     [](GameObject& o) {
         auto* capsule = o.AddComponent<CapsuleCollider>();
         capsule->SetRadius(0.5f);
         capsule->SetHeight(3.0f);
         capsule->SetDirection(CapsuleDirection::Z);
     },
     {0.5f, 0.5f, 1.5f}},
    {"CapsuleUpright",
     [](GameObject& o) {
         auto* capsule = o.AddComponent<CapsuleCollider>();
         capsule->SetRadius(1.0f);
         capsule->SetHeight(4.0f);
     },
     {1, 2, 1}},
    {"ScaledBox",
     [](GameObject& o) {
         o.GetTransform()->SetLocalScale({2, 2, 3});
         o.AddComponent<BoxCollider>();
     },
     {1, 1, 1.5f}},
    {"ConvexMesh", [](GameObject& o) { CubeMesh(*o.AddComponent<MeshCollider>(), true); }, {1, 1, 1}},
    {"ConcaveMesh",
     [](GameObject& o) { CubeMesh(*o.AddComponent<MeshCollider>(), false); },
     {1, 1, 1},
     false},
};

class ShapeQueryTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    GameObject* Place(const std::string& name, Vec3 position, bool trigger = false) {
        GameObject* object = t.Create(name);
        object->GetTransform()->SetPosition(position);
        GetParam().build(*object);
        object->GetComponent<Collider>()->SetIsTrigger(trigger);
        return object;
    }
};

TEST_P(ShapeQueryTest, RaycastMeetsTheNearestSurface) {
    GameObject* target = Place("Target", {0, 0, 5});
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetGameObject(), target);
    EXPECT_NEAR(hit->distance, 5.0f - GetParam().extent.z, 0.01f);
    EXPECT_NEAR(hit->point.z, 5.0f - GetParam().extent.z, 0.01f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 0.01f);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 5.0f - GetParam().extent.z - 0.05f));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}));
    EXPECT_FALSE(physics.Raycast({0, 3, 0}, {0, 0, 1}));
}

TEST_P(ShapeQueryTest, ARayStartingInsideAColliderPassesThroughIt) {
    Place("Volume", {0, 0, 0}, true);
    StaticBox("Floor", {0, -5, 0}, {10, 1, 10});
    auto hit = physics.Raycast({0, 0.2f, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetGameObject()->Name(), "Floor");
    EXPECT_NEAR(hit->distance, 4.7f, 1e-3f);
}

TEST_P(ShapeQueryTest, SphereCastFindsOverlapsAtTheStartAndShapesAhead) {
    Place("Start", {0, 0.5f, 0.5f});
    Place("Ahead", {0, 20, 0});
    Place("Beside", {3.2f, 20, 0});
    auto hits = physics.SphereCastAll({0, 0, 0}, 1.0f, {0, 1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetGameObject()->Name(), "Start");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider->GetGameObject()->Name(), "Ahead");
    float nearSide = GetParam().extent.y;
    EXPECT_NEAR(hits[1].distance, 20.0f - nearSide - 1.0f, 0.02f);
    EXPECT_NEAR(hits[1].point.y, 20.0f - nearSide, 0.02f);
    EXPECT_NEAR(hits[1].normal.y, -1.0f, 0.02f);
}

TEST_P(ShapeQueryTest, OverlapSphereFindsWhatItTouches) {
    GameObject* near = Place("Near", {0, 0, 0});
    Place("Far", {10, 0, 0});
    float side = GetParam().extent.x;
    EXPECT_THAT(physics.OverlapSphere({side + 1.4f, 0, 0}, 1.5f),
                ElementsAre(near->GetComponent<Collider>()));
    EXPECT_THAT(physics.OverlapSphere({side + 1.6f, 0, 0}, 1.5f), IsEmpty());
    // A small sphere deep inside: solids contain it, a mesh surface does not.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.1f).size(), GetParam().solid ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeQueryTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override { physics.SetGravity({}); }

    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) {
            names.push_back(hit.collider->GetGameObject()->Name());
        }
        return names;
    }
};

TEST_F(QueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    StaticBox("Third", {0, 0, 9}, Vec3::One());
    StaticBox("First", {0, 0, 3}, Vec3::One());
    Rigidbody* body = Crate("Second", {0, 0, 6}, {0.2f, 0.2f, 0.2f});
    GameObject* part = t.Create("Part", body->GetTransform());
    part->GetTransform()->SetLocalPosition({0, 0, 0.5f});
    part->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto hits = physics.RaycastAll({0, 0, 0}, {0, 0, 1});
    EXPECT_THAT(Names(hits), ElementsAre("First", "Second", "Part", "Third"));
    EXPECT_NEAR(hits[1].distance, 5.9f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 6.3f, 1e-4f);
    EXPECT_EQ(hits[2].GetRigidbody(), body);
}

TEST_F(QueryTest, LayerMasksAndTriggerChoiceFilterHits) {
    StaticBox("Trigger", {0, 0, 3}, Vec3::One(), true);
    StaticBox("IgnoreRaycast", {0, 0, 5}, Vec3::One())->GetGameObject()->SetLayer(kIgnoreRaycastLayer);
    StaticBox("Enemy", {0, 0, 7}, Vec3::One())->GetGameObject()->SetLayer(9);
    Vec3 origin;
    Vec3 forward{0, 0, 1};
    EXPECT_EQ(physics.Raycast(origin, forward)->collider->GetGameObject()->Name(), "Trigger");
    EXPECT_EQ(
        physics.Raycast(origin, forward, kUnlimited, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)
            ->collider->GetGameObject()
            ->Name(),
        "Enemy");
    EXPECT_EQ(physics.Raycast(origin, forward, kUnlimited, 1u << kIgnoreRaycastLayer)
                  ->collider->GetGameObject()
                  ->Name(),
              "IgnoreRaycast");
    EXPECT_THAT(Names(physics.RaycastAll(origin, forward, kUnlimited, 1u << 9)), ElementsAre("Enemy"));
    EXPECT_THAT(Names(physics.SphereCastAll(origin, 0.3f, forward, kUnlimited, kAllLayers)),
                ElementsAre("Trigger", "IgnoreRaycast", "Enemy"));
    EXPECT_THAT(
        physics.OverlapSphere({0, 0, 5}, 3.0f, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore),
        ElementsAre(t.scene().FindObject("Enemy")->GetComponent<Collider>()));
}

TEST_F(QueryTest, AnUpwardSweepWithoutLimitReachesFarAndTouchesEachColliderOnce) {
    StaticBox("Overlapping", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    StaticBox("High", {0, 5000, 0}, {2, 1, 2});
    StaticBox("Grazed", {1.4f, 30, 0}, {1, 1, 1});
    StaticBox("Aside", {3, 30, 0}, {1, 1, 1});
    StaticBox("Below", {0, -5, 0}, {1, 1, 1});
    // A body with two parts in the sweep: each part is reported, each once.
    Rigidbody* body = Crate("Body", {0, 60, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* part = t.Create("BodyPart", body->GetTransform());
    part->GetTransform()->SetLocalPosition({0, 2, 0});
    part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto hits = physics.SphereCastAll({0, 0, 0}, 1.0f, {0, 1, 0});
    EXPECT_THAT(Names(hits), ElementsAre("Overlapping", "Grazed", "Body", "BodyPart", "High"));
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[4].distance, 5000.0f - 0.5f - 1.0f, 0.01f);
    // The part of the grazed box nearest the sweep's axis is its lower inner edge.
    EXPECT_NEAR(hits[1].point.x, 0.9f, 1e-3f);
    EXPECT_NEAR(hits[1].point.y, 29.5f, 1e-3f);
}

TEST_F(QueryTest, QueriesSeeBodiesWhereTheLastStepLeftThem) {
    physics.SetGravity({0, -9.81f, 0});
    Rigidbody* ball = Ball("Ball", {0, 10, 0});
    Steps(25);
    float y = ball->GetTransform()->Position().y;
    ASSERT_LT(y, 9.0f);
    auto hit = physics.Raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
    EXPECT_EQ(hit->GetRigidbody(), ball);
}

TEST_F(QueryTest, DegenerateCastsFindNothing) {
    StaticBox("Box", {0, 0, 0}, Vec3::One());
    EXPECT_FALSE(physics.Raycast({0, 0, -5}, {0, 0, 0}));
    EXPECT_FALSE(physics.Raycast({0, 0, -5}, {0, 0, 1}, -1.0f));
    EXPECT_THAT(physics.SphereCastAll({0, 0, -5}, 1.0f, {0, 0, 0}), IsEmpty());
    // A cast of length zero still reports what overlaps its start.
    EXPECT_EQ(physics.SphereCastAll({0, 0, -1}, 1.0f, {0, 0, 1}, 0.0f).size(), 1u);
}

}  // namespace
}  // namespace isles
