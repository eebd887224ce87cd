#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sky.h"
#include "tests/support/EditorFields.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::SetField;
using testing::TestWorld;

// A level sets its own backdrop with a Sky; without one, or with it switched off, the frame keeps
// the default day.
TEST(SceneRendererTest, TheSceneSkyColoursTheBackdropAndTheSea) {
    TestWorld t;
    auto* camera = t.Create("Camera")->AddComponent<Camera>();
    camera->SetPixelSize(720, 1280);
    const RenderFrame day;
    RenderFrame frame = SceneRenderer::Build(t.scene(), *camera);
    EXPECT_EQ(frame.skyTop, day.skyTop);
    EXPECT_EQ(frame.horizon, day.horizon);
    EXPECT_EQ(frame.seaColor, day.seaColor);

    auto* sky = t.Create("Sky")->AddComponent<Sky>();
    SetField(*sky, "_top", {0.25, 0.125, 0.5});
    SetField(*sky, "_horizon", {1.0, 0.75, 0.5});
    SetField(*sky, "_sea", {0.125, 0.25, 0.5});
    frame = SceneRenderer::Build(t.scene(), *camera);
    EXPECT_EQ(frame.skyTop, Color(0.25f, 0.125f, 0.5f, 1.0f));
    EXPECT_EQ(frame.horizon, Color(1.0f, 0.75f, 0.5f, 1.0f));
    EXPECT_EQ(frame.seaColor, Color(0.125f, 0.25f, 0.5f, 1.0f));

    sky->SetEnabled(false);
    EXPECT_EQ(SceneRenderer::Build(t.scene(), *camera).skyTop, day.skyTop);
}

// Culling: what the camera sees is drawn; what it does not see but the shadow map covers is kept
// for its shadow alone; what neither covers is left out. The camera stands at the origin looking
// along +z and slightly down, so the shadow map is centred ahead of it on the ground.
TEST(SceneRendererTest, ItemsOutOfViewAreKeptOnlyForTheShadowsTheyCast) {
    TestWorld t;
    auto* camera = t.Create("Camera")->AddComponent<Camera>();
    camera->SetPixelSize(720, 1280);
    camera->GetTransform()->SetPosition({0, 10, 0});
    camera->GetTransform()->LookAt({0, 0, 20});
    auto* sun = t.Create("Sun")->AddComponent<Light>();
    sun->GetTransform()->LookAt({0.3f, -1.0f, 0.2f});
    auto box = [&](const char* name, Vec3 position) {
        GameObject* object = t.Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get("cube"));
        object->AddComponent<MeshRenderer>();
        return object;
    };
    box("InView", {0, 0, 20});
    box("BehindTheCamera", {0, 0, -5});
    box("FarAway", {0, 0, -300});
    RenderFrame frame = SceneRenderer::Build(t.scene(), *camera);
    ASSERT_TRUE(frame.shadows);
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_TRUE(frame.items[0].visible);
    EXPECT_TRUE(frame.items[0].castsShadows);
    EXPECT_FALSE(frame.items[1].visible);
    EXPECT_TRUE(frame.items[1].castsShadows);

    // Without shadows nothing off screen is needed.
    sun->SetShadows(false);
    frame = SceneRenderer::Build(t.scene(), *camera);
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_TRUE(frame.items[0].visible);
}

}  // namespace
}  // namespace isles
