#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utils/CameraExtensions.h"
#include "framework/utils/ColorExtensionMethods.h"
#include "framework/utils/LookAtMyTarget.h"
#include "framework/utils/RendererExtensionMethods.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

TEST(RendererExtensionMethodsTest, VisibleWhenTheBoxIsInsideOrCrossesEveryPlane) {
    TestWorld t;
    auto* camera = t.Create("Camera")->AddComponent<Camera>();
    camera->SetPixelSize(800, 600);
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(50.0f);
    GameObject* box = t.Create("Box");
    box->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get("cube"));
    auto* renderer = box->AddComponent<MeshRenderer>();

    // At distance 10 the view is about 11.5 high and 15.4 wide; the cube is 1 across.
    struct Case {
        const char* where;
        Vec3 position;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"past the left edge", {-9, 0, 10}, false},
        {"across the left edge", {-7.9f, 0, 10}, true},
        {"past the right edge", {9, 0, 10}, false},
        {"below", {0, -7, 10}, false},
        {"above", {0, 7, 10}, false},
        {"across the top edge", {0, 6.0f, 10}, true},
        {"beyond the far plane", {0, 0, 51}, false},
        {"across the far plane", {0, 0, 50.4f}, true},
        {"closer than the near plane", {0, 0, 0.4f}, false},
        {"across the near plane", {0, 0, 0.6f}, true},
    };
    for (const Case& c : cases) {
        box->GetTransform()->SetPosition(c.position);
        EXPECT_EQ(RendererExtensionMethods::IsVisibleFrom(*renderer, *camera), c.visible) << c.where;
    }
    camera->GetTransform()->SetEulerAngles({0, 180, 0});
    box->GetTransform()->SetPosition({0, 0, -10});
    EXPECT_TRUE(RendererExtensionMethods::IsVisibleFrom(*renderer, *camera)) << "turned round";
}

TEST(RendererExtensionMethodsTest, SpriteAlphaIsNotClamped) {
    TestWorld t;
    auto* sprite = t.Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    RendererExtensionMethods::SetAlpha(*sprite, -2.0f);
    EXPECT_EQ(sprite->GetColor(), Color(0.5f, 0.5f, 0.5f, -2.0f));
}

TEST(CameraExtensionsTest, OrthographicBoundsCoverTheScreen) {
    TestWorld t;
    auto* camera = t.Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({3, 4, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetPixelSize(800, 600);
    Bounds bounds = CameraExtensions::OrthographicBounds(*camera);
    EXPECT_EQ(bounds.center, Vec3(3, 4, -10));
    EXPECT_NEAR(bounds.Size().x, 40.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bounds.Size().y, 10.0f);
    EXPECT_FLOAT_EQ(bounds.Size().z, 0.0f);
}

TEST(LookAtMyTargetTest, TurnsByTheFractionAndClampsIt) {
    TestWorld t;
    Transform* looker = t.Create("Looker")->GetTransform();
    looker->SetPosition({1, 0, 1});
    const Vec3 target{11, 0, 1};  // straight along +x: 90 degrees from the start
    struct Case {
        float fraction;
        float degreesTurned;
    };
    for (Case c :
         {Case{0.0f, 0.0f}, Case{0.5f, 45.0f}, Case{1.0f, 90.0f}, Case{2.0f, 90.0f}, Case{-1.0f, 0.0f}}) {
        looker->SetRotation(Quat::Identity());
        LookAtMyTarget::LookAtThis(*looker, target, c.fraction);
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), looker->Rotation()), c.degreesTurned, 0.01f) << c.fraction;
    }
    LookAtMyTarget::LookAtThis(*looker, target, 1.0f);
    EXPECT_NEAR(Vec3::Angle(looker->Forward(), Vec3::Right()), 0.0f, 0.01f);
    LookAtMyTarget::LookAtThis(*looker, looker->Position(), 1.0f);
    EXPECT_NEAR(Vec3::Angle(looker->Forward(), Vec3::Right()), 0.0f, 0.01f) << "no direction: no turn";
}

TEST(ColorExtensionMethodsTest, RandomColourComesFromTheGlobalGenerator) {
    Random::Global().SetSeed(99);
    Random replay(99);
    for (int i = 0; i < 50; ++i) {
        Color color = ColorExtensionMethods::MakeRandomColor(Color(0.3f, 0.3f, 0.3f, 0.3f), 0.25f);
        Vec3 p = replay.OnUnitSphere();
        EXPECT_FLOAT_EQ(color.r, Clamp(3 * p.x, 0.25f, 1));
        EXPECT_FLOAT_EQ(color.g, Clamp(3 * p.y, 0.25f, 1));
        EXPECT_FLOAT_EQ(color.b, Clamp(3 * p.z, 0.25f, 1));
        EXPECT_EQ(color.a, 1.0f);
    }
}

}  // namespace
}  // namespace isles
