#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR((actual - expected).Length(), 0.0f, tolerance) << actual << " vs " << expected;
}

struct Lens {
    const char* what;
    bool orthographic;
    Vec3 position;
    Vec3 euler;
};

const Lens kLenses[] = {
    {"perspective straight ahead", false, {0, 0, 0}, {0, 0, 0}},
    {"perspective looking down and turned", false, {3, 12, -8}, {40, 30, 0}},
    {"orthographic rolled", true, {-2, 5, 1}, {10, -60, 15}},
};

Camera* MakeCamera(TestWorld& t, const Lens& lens) {
    auto* camera = t.Create(lens.what)->AddComponent<Camera>();
    camera->SetOrthographic(lens.orthographic);
    camera->SetPixelSize(800, 600);
    camera->GetTransform()->SetPosition(lens.position);
    camera->GetTransform()->SetEulerAngles(lens.euler);
    return camera;
}

TEST(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
    TestWorld t;
    for (const Lens& lens : kLenses) {
        Camera* camera = MakeCamera(t, lens);
        const Transform& tr = *camera->GetTransform();
        Vec3 centre = camera->WorldToScreenPoint(tr.Position() + tr.Forward() * 10.0f);
        ExpectNear(centre, {400, 300, 10});
        for (Vec3 local : {Vec3(1, 2, 5), Vec3(-3, -1, 20), Vec3(0.5f, -0.5f, 2)}) {
            Vec3 world = tr.TransformPoint(local);
            Vec3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << lens.what;
            ExpectNear(camera->ScreenToWorldPoint(screen), world);

            Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-4f);
            Vec3 toPoint = world - ray.origin;
            float along = Vec3::Dot(toPoint, ray.direction);
            EXPECT_GT(along, 0.0f) << lens.what;
            ExpectNear(ray.GetPoint(along), world);
        }
    }
}

TEST(CameraTest, PerspectiveScreenEdgesFollowTheFieldOfView) {
    TestWorld t;
    Camera* camera = MakeCamera(t, kLenses[0]);
    camera->SetFieldOfView(90.0f);
    // With 90 degrees the top edge at distance 4 is 4 up; with aspect 4:3 the right edge is 16/3 across.
    ExpectNear(camera->WorldToScreenPoint({0, 4, 4}), {400, 600, 4});
    ExpectNear(camera->WorldToScreenPoint({16.0f / 3.0f, 0, 4}), {800, 300, 4});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 2, 50}), {400, 600, 50});
}

TEST(CameraTest, FrustumsHoldExactlyWhatIsOnScreenBetweenTheClipPlanes) {
    TestWorld t;
    Random random(3);
    for (const Lens& lens : kLenses) {
        Camera* camera = MakeCamera(t, lens);
        camera->SetFarClipPlane(60.0f);
        Frustum frustum = camera->FrustumPlanes();
        Frustum clipped = Frustum::FromViewProjection(camera->ProjectionMatrix() * camera->ViewMatrix());
        int inside = 0;
        for (int i = 0; i < 2000; ++i) {
            Vec3 world = camera->GetTransform()->TransformPoint(
                {random.Range(-40.0f, 40.0f), random.Range(-40.0f, 40.0f), random.Range(-10.0f, 80.0f)});
            Vec3 s = camera->WorldToScreenPoint(world);
            bool onScreen = s.z >= camera->NearClipPlane() && s.z <= camera->FarClipPlane() && s.x >= 0 &&
                            s.x <= 800 && s.y >= 0 && s.y <= 600;
            // Skip points within rounding of a plane.
            bool nearEdge = std::abs(s.x) < 0.5f || std::abs(s.x - 800) < 0.5f || std::abs(s.y) < 0.5f ||
                            std::abs(s.y - 600) < 0.5f;
            if (!nearEdge) {
                ASSERT_EQ(frustum.Contains(world), onScreen) << lens.what << " at " << world;
                inside += onScreen ? 1 : 0;
            }
            // The planes of the clip transform (what the GPU keeps) agree, away from the near and
            // far planes where the two roundings may part.
            bool nearDepthEdge = std::abs(s.z - camera->NearClipPlane()) < 0.01f ||
                                 std::abs(s.z - camera->FarClipPlane()) < 0.05f;
            if (!nearEdge && !nearDepthEdge) {
                ASSERT_EQ(clipped.Contains(world), onScreen) << lens.what << " at " << world;
            }
        }
        EXPECT_GT(inside, 20) << lens.what;
    }
}

TEST(CameraTest, MainIsTheEnabledCameraMarkedMainOnAnActiveObject) {
    TestWorld t;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* other = t.Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* main = t.Create("Main")->AddComponent<Camera>();
    main->SetMain(true);
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    main->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other->SetMain(true);
    EXPECT_EQ(Camera::Main(), other);
}

}  // namespace
}  // namespace isles
