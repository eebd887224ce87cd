#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"

namespace isles {
namespace {

// A unit cube with one normal per face.
struct CubeGeometry {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;

    CubeGeometry() {
        const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
        for (int axis = 0; axis < 3; ++axis) {
            for (float sign : {1.0f, -1.0f}) {
                Vec3 n = axes[axis] * sign;
                // Wound so that cross(b - a, c - a) points outwards.
                Vec3 u = axes[(axis + 1) % 3] * 0.5f * sign;
                Vec3 v = axes[(axis + 2) % 3] * 0.5f;
                Vec3 c = n * 0.5f;
                auto base = static_cast<std::uint32_t>(positions.size());
                for (Vec3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
                    positions.push_back(p);
                    normals.push_back(n);
                }
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        }
    }

    MeshView View() const {
        MeshView view;
        view.key = this;
        view.version = 1;
        view.positions = positions.data();
        view.normals = normals.data();
        view.vertexCount = positions.size();
        view.indices = indices.data();
        view.indexCount = indices.size();
        return view;
    }
};

struct Pixel {
    int r, g, b;
};

Pixel At(const std::vector<unsigned char>& rgba, int width, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

class GlRendererTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        std::string error;
        target = OffscreenTarget::Create(kWidth, kHeight, error);
        ASSERT_TRUE(target) << error;
        renderer = std::make_unique<GlRenderer>(target->Gl());
        ASSERT_TRUE(renderer->Init(error)) << error;
        // Camera 5 units behind the origin, looking along +z.
        frame.cameraPosition = {0, 0, -5};
        frame.view = Mat4::View(frame.cameraPosition, Quat::Identity());
        frame.projection = Mat4::Perspective(60.0f, float(kWidth) / kHeight, 0.1f, 500.0f);
        frame.sea = false;
    }

    std::vector<unsigned char> Draw() {
        renderer->DrawScene(frame, kWidth, kHeight);
        return renderer->ReadPixels(kWidth, kHeight);
    }

    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<GlRenderer> renderer;
    RenderFrame frame;
    CubeGeometry cube;
};

TEST_F(GlRendererTest, DrawsAnItemInItsColourInFrontOfTheSky) {
    DrawItem item;
    item.mesh = cube.View();
    item.color = {1.0f, 0.1f, 0.1f, 1.0f};
    item.lit = false;
    frame.items.push_back(item);
    auto pixels = Draw();
    Pixel center = At(pixels, kWidth, kWidth / 2, kHeight / 2);
    EXPECT_GT(center.r, 200);
    EXPECT_LT(center.g, 60);
    Pixel corner = At(pixels, kWidth, 2, 2);
    EXPECT_GT(corner.b, corner.r) << "the sky is blue above";
}

TEST_F(GlRendererTest, ItemToTheRightOfTheCameraAppearsOnTheRight) {
    DrawItem item;
    item.mesh = cube.View();
    item.color = {0.1f, 1.0f, 0.1f, 1.0f};
    item.lit = false;
    item.model = Mat4::Translation({2.0f, 0.0f, 0.0f});
    frame.items.push_back(item);
    auto pixels = Draw();
    Pixel right = At(pixels, kWidth, kWidth * 3 / 4 + 4, kHeight / 2);
    Pixel left = At(pixels, kWidth, kWidth / 4 - 4, kHeight / 2);
    EXPECT_GT(right.g, 200);
    EXPECT_LT(left.g, 240);
    EXPECT_NE(left.g, right.g);
}

TEST_F(GlRendererTest, IdenticalMeshesShareOneDrawCallAndTransparentOnesDoNot) {
    for (int i = 0; i < 20; ++i) {
        DrawItem item;
        item.mesh = cube.View();
        item.model = Mat4::Translation({float(i % 5) - 2.0f, float(i / 5) - 2.0f, 6.0f});
        frame.items.push_back(item);
    }
    Draw();
    int opaqueCalls = renderer->LastDrawCalls();
    frame.items[0].color.a = 0.5f;
    frame.items[1].color.a = 0.5f;
    Draw();
    // The sky is one call, the opaque cubes one more; each transparent item adds one.
    EXPECT_EQ(opaqueCalls, 2);
    EXPECT_EQ(renderer->LastDrawCalls(), 4);
}

TEST_F(GlRendererTest, ADepthTextureHoldsTheOpaqueSceneOnlyWhenAskedFor) {
    // A near cube on the left, a far one on the right, a see-through one over the middle.
    for (Vec3 at : {Vec3(-1.5f, 0, 0), Vec3(4, 0, 15)}) {
        DrawItem item;
        item.mesh = cube.View();
        item.model = Mat4::Translation(at);
        frame.items.push_back(item);
    }
    DrawItem glass;
    glass.mesh = cube.View();
    glass.color.a = 0.5f;
    glass.model = Mat4::Translation({0, 1.2f, 3});
    frame.items.push_back(glass);
    Draw();
    EXPECT_EQ(renderer->DepthTexture(), 0u);

    frame.depthTexture = true;
    Draw();
    ASSERT_NE(renderer->DepthTexture(), 0u);
    std::vector<float> depth = renderer->ReadDepthTexture();
    ASSERT_EQ(depth.size(), static_cast<std::size_t>(kWidth) * kHeight);
    auto at = [&](Vec3 world) {
        Vec3 ndc = (frame.projection * frame.view).TransformPoint(world);
        int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
        int y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << world;
        x = std::clamp(x, 0, kWidth - 1);
        y = std::clamp(y, 0, kHeight - 1);
        return depth[static_cast<std::size_t>(y) * kWidth + x];
    };
    float nearCube = at({-1.5f, 0, -0.5f});
    float farCube = at({4, 0, 14.5f});
    float sky = at({0, -2.5f, 100});
    EXPECT_LT(nearCube, farCube);
    EXPECT_LT(farCube, sky);
    EXPECT_FLOAT_EQ(sky, 1.0f);
    // The see-through cube leaves no depth behind.
    EXPECT_FLOAT_EQ(at({0, 1.2f, 2.5f}), 1.0f);
}

TEST_F(GlRendererTest, TransparentItemBlendsWithWhatIsBehind) {
    DrawItem back;
    back.mesh = cube.View();
    back.color = {0.0f, 0.0f, 1.0f, 1.0f};
    back.lit = false;
    back.model = Mat4::TRS({0, 0, 3}, Quat::Identity(), {4, 4, 1});
    DrawItem front = back;
    front.color = {1.0f, 1.0f, 1.0f, 0.5f};
    front.model = Mat4::Translation({0, 0, 0});
    frame.items = {back, front};
    Pixel blended = At(Draw(), kWidth, kWidth / 2, kHeight / 2);
    EXPECT_NEAR(blended.r, 128, 12);
    EXPECT_GT(blended.b, 240);
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

TEST_F(GlRendererTest, OutlineSurroundsTheItemWithoutCoveringIt) {
    DrawItem item;
    item.mesh = cube.View();
    item.color = {0.1f, 0.1f, 1.0f, 1.0f};
    item.lit = false;
    item.outline = true;
    item.outlineColor = {1.0f, 1.0f, 0.0f, 1.0f};
    frame.items.push_back(item);
    auto pixels = Draw();
    Pixel center = At(pixels, kWidth, kWidth / 2, kHeight / 2);
    EXPECT_GT(center.b, 200);
    EXPECT_LT(center.r, 60);
    // The cube's edge at x = 0.5 projects to about 0.1 of the half-width right of the centre.
    bool outlineFound = false;
    for (int x = kWidth / 2; x < kWidth; ++x) {
        Pixel p = At(pixels, kWidth, x, kHeight / 2);
        outlineFound = outlineFound || (p.r > 200 && p.g > 200 && p.b < 60);
    }
    EXPECT_TRUE(outlineFound);
}

}  // namespace
}  // namespace isles
