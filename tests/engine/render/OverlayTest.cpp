#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/render/Overlay.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"

namespace isles {
namespace {

TEST(OverlayTest, DrawsTextAndShapesOverTheScene) {
    constexpr int kWidth = 200, kHeight = 100;
    std::string error;
    auto target = OffscreenTarget::Create(kWidth, kHeight, error);
    ASSERT_TRUE(target) << error;
    GlRenderer renderer(target->Gl());
    ASSERT_TRUE(renderer.Init(error)) << error;
    Overlay overlay;
    ASSERT_TRUE(overlay.Init(renderer, error)) << error;

    RenderFrame frame;
    frame.sea = false;
    frame.view = Mat4::View({0, 0, -5}, Quat::Identity());
    frame.projection = Mat4::Perspective(60.0f, 2.0f, 0.1f, 100.0f);
    renderer.DrawScene(frame, kWidth, kHeight);
    overlay.BeginFrame(kWidth, kHeight, 1.0f / 60.0f);
    // A red box in the top-left corner and black text in the middle.
    overlay.DrawList().AddRectFilled(ImVec2(0, 0), ImVec2(20, 20), IM_COL32(255, 0, 0, 255));
    overlay.DrawList().AddText(overlay.Font(), 40.0f, ImVec2(60, 30), IM_COL32(0, 0, 0, 255), "Isles");
    renderer.DrawOverlay(overlay.EndFrame(), kWidth, kHeight);
    auto pixels = renderer.ReadPixels(kWidth, kHeight);

    auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4]; };
    EXPECT_EQ(at(5, 5)[0], 255);
    EXPECT_EQ(at(5, 5)[1], 0);
    int dark = 0;
    for (int y = 30; y < 75; ++y) {
        for (int x = 60; x < 160; ++x) {
            dark += at(x, y)[0] < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100) << "the text left dark pixels";
}

}  // namespace
}  // namespace isles
