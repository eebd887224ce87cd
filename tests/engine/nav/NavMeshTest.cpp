#include <gtest/gtest.h>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSummary.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/nav/NavWorld.h"

namespace isles {
namespace {

using testing::Island;
using testing::StaticBox;
using testing::TestWorld;

class NavMeshTest : public ::testing::Test {
protected:
    std::shared_ptr<NavMesh> Build() {
        std::string error;
        auto mesh = NavMesh::Build(CollectStaticGeometry(t.scene(), DefaultNavMeshSettings()),
                                   DefaultNavMeshSettings(), error);
        EXPECT_NE(mesh, nullptr) << error;
        return mesh;
    }
    NavPoint On(const NavMesh& mesh, Vec3 p) {
        auto point = mesh.Nearest(p, mesh.SearchExtents());
        EXPECT_TRUE(point.has_value()) << p.x << ", " << p.z;
        return point.value_or(NavPoint{});
    }

    TestWorld t;
};

TEST_F(NavMeshTest, GeometryTakesOnlyStaticSolidCollidersOfTheWalkableLayers) {
    Island(t.scene(), "Ground", {}, 10, 10);
    GameObject* trigger = StaticBox(t.scene(), "Volume", {0, 2, 0}, {10, 4, 10});
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* moving = StaticBox(t.scene(), "Crate", {2, 0.5f, 2}, {1, 1, 1});
    moving->AddComponent<Rigidbody>();
    GameObject* ignored = StaticBox(t.scene(), "Ignored", {-2, 0.5f, 2}, {1, 1, 1});
    ignored->SetLayer(2);
    GameObject* off = StaticBox(t.scene(), "Off", {-2, 0.5f, -2}, {1, 1, 1});
    off->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject* inactive = StaticBox(t.scene(), "Inactive", {2, 0.5f, -2}, {1, 1, 1});
    inactive->SetActive(false);

    NavGeometry geometry = CollectStaticGeometry(t.scene(), DefaultNavMeshSettings());
    EXPECT_EQ(geometry.TriangleCount(), 12);  // the ground box alone

    // Round shapes and meshes add their surfaces too.
    GameObject* stone = t.Create("Stone");
    stone->AddComponent<SphereCollider>()->SetRadius(1.0f);
    GameObject* trunk = t.Create("Trunk");
    trunk->AddComponent<CapsuleCollider>();
    EXPECT_GT(CollectStaticGeometry(t.scene(), DefaultNavMeshSettings()).TriangleCount(), 12 + 24);
}

TEST_F(NavMeshTest, TheDigestChangesWithTheGround) {
    GameObject* ground = Island(t.scene(), "Ground", {}, 10, 10);
    const auto digest = [&] { return CollectStaticGeometry(t.scene(), DefaultNavMeshSettings()).Digest(); };
    const auto before = digest();
    EXPECT_EQ(digest(), before);
    ground->GetTransform()->SetPosition({0, -0.4f, 0});
    EXPECT_NE(digest(), before);
}

TEST_F(NavMeshTest, TheTopOfABoxIsWalkableAndItsEdgeKeepsTheAgentsRadius) {
    Island(t.scene(), "Ground", {}, 10, 10);
    auto mesh = Build();
    ASSERT_GT(mesh->PolygonCount(), 0);
    auto centre = mesh->Nearest({0, 0, 0}, mesh->SearchExtents());
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->position.y, 0.0f, 0.15f);
    // Walking far beyond the edge stops at the mesh border, about one radius inside the island.
    NavPoint moved = mesh->MoveAlongSurface(*centre, {20, 0, 0});
    EXPECT_LT(moved.position.x, 5.0f - 0.3f);
    EXPECT_GT(moved.position.x, 5.0f - 0.9f);
    EXPECT_FALSE(mesh->Nearest({0, 0, 12}, mesh->SearchExtents()));
}

TEST_F(NavMeshTest, APathGoesAroundAnObstacle) {
    Island(t.scene(), "Ground", {}, 20, 20);
    // A wall across the island with a gap at its x = +6 end.
    StaticBox(t.scene(), "Wall", {-2, 1, 0}, {16, 2, 1});
    auto mesh = Build();
    NavPath path = mesh->FindPath(On(*mesh, {0, 0, -5}), {0, 0, 5});
    ASSERT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.back().x, 0.0f, 0.05f);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.05f);
    EXPECT_GT(path.Length(), 10.0f + 4.0f);
    for (const Vec3& corner : path.corners) {
        // Every corner keeps clear of the wall (x in -10..6, z in -0.5..0.5).
        bool inWall = corner.x < 6.3f && std::fabs(corner.z) < 0.8f;
        EXPECT_FALSE(inWall) << corner.x << ", " << corner.z;
    }
}

TEST_F(NavMeshTest, AnotherIslandIsNotReachedButWalkedTowards) {
    Island(t.scene(), "Home", {}, 10, 10);
    Island(t.scene(), "Far", {20, 0, 0}, 10, 10);
    auto mesh = Build();
    NavPath path = mesh->FindPath(On(*mesh, {0, 0, 0}), {20, 0, 0});
    EXPECT_FALSE(path.complete);
    // The walk ends at the home island's edge nearest to the other island.
    EXPECT_GT(path.corners.back().x, 4.0f);
    EXPECT_LT(path.corners.back().x, 5.0f);
    // A destination in the air above the other island is treated the same way.
    EXPECT_FALSE(mesh->FindPath(On(*mesh, {0, 0, 0}), {20, 30, 0}).complete);
}

TEST_F(NavMeshTest, TheSummaryTellsApartMeshesFarLessThanAThousandthApart) {
    GameObject* ground = Island(t.scene(), "Ground", {}, 10, 10);
    StaticBox(t.scene(), "Rock", {1, 0.5f, 0}, {1, 1, 4});
    const nlohmann::json before = NavMeshSummary(*Build());
    EXPECT_GT(before["polygons"], 1);
    EXPECT_GT(before["vertices"], 4);
    EXPECT_EQ(NavMeshSummary(*Build()), before);
    // Ground a hundredth of a millimetre higher lifts every corner and every walk by as much: far
    // below the state hash's rounding, still a different mesh.
    ground->GetTransform()->SetPosition({0, -0.5f + 1e-5f, 0});
    const nlohmann::json after = NavMeshSummary(*Build());
    EXPECT_EQ(after["polygons"], before["polygons"]);
    EXPECT_NE(after["shape"], before["shape"]);
    EXPECT_NE(after["walks"], before["walks"]);
}

TEST_F(NavMeshTest, AnEmptySceneGivesAnEmptyMeshThatFindsNothing) {
    auto mesh = Build();
    EXPECT_EQ(mesh->PolygonCount(), 0);
    EXPECT_FALSE(mesh->Nearest({}, {5, 5, 5}));
    NavPath path = mesh->FindPath({}, {3, 0, 0});
    EXPECT_FALSE(path.complete);
    EXPECT_EQ(path.corners.size(), 1u);
}

}  // namespace
}  // namespace isles
