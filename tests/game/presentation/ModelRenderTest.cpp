#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "game/presentation/models/GameModels.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

constexpr int kSize = 128;
constexpr float kFieldOfView = 40.0f;

// Each model drawn alone on black through the scene renderer, seen as the game's camera sees
// things: from behind and above, looking down at 45 degrees, far enough back for its documented
// box to fill most of the frame.
TEST(ModelRenderTest, EveryModelDrawsInsideItsDocumentedBox) {
    std::string error;
    auto target = OffscreenTarget::Create(kSize, kSize, error);
    ASSERT_TRUE(target) << error;
    GlRenderer renderer(target->Gl());
    ASSERT_TRUE(renderer.Init(error)) << error;
    testing::TestWorld test;
    GameObject* shown = test.Create("Model");
    auto* filter = shown->AddComponent<MeshFilter>();
    shown->AddComponent<MeshRenderer>();
    auto* camera = test.Create("Camera")->AddComponent<Camera>();
    camera->SetFieldOfView(kFieldOfView);
    camera->SetPixelSize(kSize, kSize);

    for (const GameModel& model : GameModelCatalog()) {
        SCOPED_TRACE(model.name);
        filter->SetMesh(BuildGameModel(model));
        const Bounds& box = model.bounds;
        float distance = box.extents.Length() / std::sin(0.5f * kFieldOfView * 3.14159265f / 180.0f) * 1.1f;
        camera->GetTransform()->SetPosition(box.center + Vec3(0.0f, 1.0f, -1.0f).Normalized() * distance);
        camera->GetTransform()->LookAt(box.center);

        RenderFrame frame = SceneRenderer::Build(test.scene(), *camera);
        frame.sea = false;
        frame.skyTop = frame.horizon = Color::Black();
        frame.fogStart = frame.fogEnd = 1000.0f;
        renderer.DrawScene(frame, kSize, kSize);
        std::vector<unsigned char> pixels = renderer.ReadPixels(kSize, kSize);

        // The rectangle on screen that the documented box covers.
        float left = kSize, right = 0, top = kSize, bottom = 0;
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            Vec3 screen = camera->WorldToScreenPoint(box.center + Vec3::Scale(box.extents, sign));
            left = std::min(left, screen.x), right = std::max(right, screen.x);
            top = std::min(top, kSize - screen.y), bottom = std::max(bottom, kSize - screen.y);
        }
        int covered = 0;
        int outside = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
                if (std::max({p[0], p[1], p[2]}) < 8) {
                    continue;
                }
                ++covered;
                bool inside = x + 1 >= left && x <= right + 1 && y + 1 >= top && y <= bottom + 1;
                outside += inside ? 0 : 1;
            }
        }
        EXPECT_GT(covered, kSize * kSize / 50) << "the model hardly shows";
        EXPECT_EQ(outside, 0) << "drawn outside its documented box";
    }
}

}  // namespace
}  // namespace isles
