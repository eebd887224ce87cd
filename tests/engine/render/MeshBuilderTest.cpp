#include <gtest/gtest.h>

#include <functional>

#include "engine/render/MeshBuilder.h"

namespace isles {
namespace {

// Every triangle of a closed shape around its centre must face away from it.
void ExpectFacingOutwards(const Mesh& mesh, Vec3 center, const char* shape) {
    ASSERT_FALSE(mesh.Indices().empty()) << shape;
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        Vec3 a = mesh.Vertices()[mesh.Indices()[i]];
        Vec3 b = mesh.Vertices()[mesh.Indices()[i + 1]];
        Vec3 c = mesh.Vertices()[mesh.Indices()[i + 2]];
        Vec3 normal = Vec3::Cross(b - a, c - a);
        Vec3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(Vec3::Dot(normal, centroid - center), 0.0f) << shape << " triangle " << i / 3;
        EXPECT_GT(Vec3::Dot(mesh.Normals()[mesh.Indices()[i]], normal.Normalized()), 0.99f) << shape;
    }
}

TEST(MeshBuilderTest, ClosedShapesFaceOutwards) {
    struct Case {
        const char* shape;
        Vec3 center;
        std::function<void(MeshBuilder&)> build;
    };
    const Case cases[] = {
        {"box",
         {1, 2, 3},
         [](MeshBuilder& b) {
             b.AddBox({1, 2, 3}, {2, 1, 3}, Color::White());
         }},
        {"cylinder",
         {0, 1, 0},
         [](MeshBuilder& b) {
             b.AddCylinder({0, 0, 0}, 1.0f, 0.6f, 2.0f, 8, Color::White());
         }},
        {"cone",
         {0, 0.5f, 0},
         [](MeshBuilder& b) {
             b.AddCylinder({0, 0, 0}, 1.0f, 0.0f, 2.0f, 6, Color::White());
         }},
        {"sphere",
         {0, 0, 0},
         [](MeshBuilder& b) {
             b.AddSphere({0, 0, 0}, 1.0f, 5, 8, Color::White());
         }},
        {"rock",
         {0, 0, 0},
         [](MeshBuilder& b) {
             b.AddRock({0, 0, 0}, {1, 0.7f, 1}, 0.15f, 7, Color::White());
         }},
        {"island",
         {0, -1.5f, 0},
         [](MeshBuilder& b) { b.AddIsland(6.0f, 4.0f, 3, Color::White(), Color::Black()); }},
    };
    for (const Case& c : cases) {
        MeshBuilder builder;
        c.build(builder);
        ExpectFacingOutwards(*builder.Build(c.shape), c.center, c.shape);
    }
}

TEST(MeshBuilderTest, TransformPlacesShapesAndSeedRepeats) {
    MeshBuilder first;
    first.SetTransform(Mat4::Translation({10, 0, 0}));
    first.AddRock({0, 0, 0}, {1, 1, 1}, 0.2f, 42, Color::White());
    MeshBuilder second;
    second.SetTransform(Mat4::Translation({10, 0, 0}));
    second.AddRock({0, 0, 0}, {1, 1, 1}, 0.2f, 42, Color::White());
    auto mesh = first.Build("a");
    EXPECT_EQ(mesh->Vertices(), second.Build("b")->Vertices());
    EXPECT_GT(mesh->GetBounds().Min().x, 8.0f);
    EXPECT_LT(mesh->GetBounds().Max().x, 12.0f);
}

}  // namespace
}  // namespace isles
