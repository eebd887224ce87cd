#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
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

}  // namespace
}  // namespace isles
