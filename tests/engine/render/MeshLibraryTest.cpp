#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/MeshLibrary.h"

namespace isles {
namespace {

struct PrimitiveCase {
    const char* name;
    Vec3 size;
};

class MeshLibraryTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(MeshLibraryTest, PrimitiveIsWellFormedAndFacesOutwards) {
    std::shared_ptr<const Mesh> mesh = MeshLibrary::Get(GetParam().name);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), GetParam().name);
    EXPECT_EQ(mesh->Validate(), "");
    ASSERT_GT(mesh->TriangleCount(), 0);
    EXPECT_EQ(mesh->Colors().size(), mesh->Vertices().size());

    const Bounds& bounds = mesh->GetBounds();
    EXPECT_NEAR((bounds.center - Vec3::Zero()).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(bounds.Size().z, GetParam().size.z, 1e-4f);

    for (Vec3 normal : mesh->Normals()) {
        ASSERT_NEAR(normal.Length(), 1.0f, 1e-4f);
    }
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& indices = mesh->Indices();
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        Vec3 face = Vec3::Cross(v[b] - v[a], v[c] - v[a]);
        ASSERT_GT(face.Length(), 1e-7f) << "triangle " << t / 3 << " is empty";
        ASSERT_GT(Vec3::Dot(face, n[a] + n[b] + n[c]), 0.0f) << "triangle " << t / 3 << " faces inwards";
        // The front also points away from the centre (every primitive is convex).
        Vec3 middle = (v[a] + v[b] + v[c]) / 3.0f;
        if (GetParam().size.y > 0.0f && GetParam().size.z > 0.0f) {
            ASSERT_GT(Vec3::Dot(face, middle), 0.0f) << "triangle " << t / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshLibraryTest,
    ::testing::Values(PrimitiveCase{"cube", {1, 1, 1}}, PrimitiveCase{"sphere", {1, 1, 1}},
                      PrimitiveCase{"cylinder", {1, 2, 1}}, PrimitiveCase{"capsule", {1, 2, 1}},
                      PrimitiveCase{"cone", {1, 1, 1}}, PrimitiveCase{"plane", {10, 0, 10}},
                      PrimitiveCase{"quad", {1, 1, 0}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

TEST(MeshLibraryNamesTest, MeshesAreSharedAndUnknownNamesAreRefused) {
    EXPECT_EQ(MeshLibrary::Get("cube").get(), MeshLibrary::Get("cube").get());
    EXPECT_EQ(MeshLibrary::Get("Cube"), nullptr);
    EXPECT_EQ(MeshLibrary::Get("quad")->Normals().front(), Vec3(0, 0, -1));
    EXPECT_EQ(MeshLibrary::Get("plane")->Normals().front(), Vec3(0, 1, 0));

    using Codec = FieldCodec<std::shared_ptr<const Mesh>>;
    FieldReadContext none;
    std::shared_ptr<const Mesh> mesh;
    EXPECT_EQ(Codec::Read("sphere", mesh, none), "");
    EXPECT_EQ(mesh, MeshLibrary::Get("sphere"));
    EXPECT_EQ(Codec::Write(mesh), "sphere");
    EXPECT_EQ(Codec::Read("tetrahedron", mesh, none),
              "expected null or one of capsule, cone, cube, cylinder, plane, quad, sphere");
}

TEST(MeshValidateTest, ReportsListsThatDoNotFit) {
    EXPECT_THAT(Mesh("a", {{0, 0, 0}}, {}, {}).Validate(), ::testing::HasSubstr("0 normals for 1 vertices"));
    EXPECT_THAT(Mesh("b", {{0, 0, 0}}, {{0, 1, 0}}, {0, 0, 1}).Validate(),
                ::testing::HasSubstr("index 1 past its last vertex"));
    EXPECT_THAT(Mesh("c", {{0, 0, 0}}, {{0, 1, 0}}, {0, 0}).Validate(),
                ::testing::HasSubstr("multiple of 3"));
}

}  // namespace
}  // namespace isles
