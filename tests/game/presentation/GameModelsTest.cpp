#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/render/MeshLibrary.h"
#include "game/presentation/models/GameModels.h"

namespace isles {
namespace {

// The most triangles a model may have: they are drawn many times over on a phone.
constexpr int kTriangleBudget = 500;

// A mesh's triangles over shared corner points: flat shading gives every face its own vertices,
// so corners that lie at the same place are merged first.
struct Surface {
    std::vector<Vec3> points;
    std::vector<std::array<int, 3>> triangles;

    explicit Surface(const Mesh& mesh) {
        std::vector<int> pointOf(mesh.Vertices().size());
        for (std::size_t v = 0; v < mesh.Vertices().size(); ++v) {
            Vec3 p = mesh.Vertices()[v];
            auto same = std::find_if(points.begin(), points.end(),
                                     [&](Vec3 q) { return (p - q).SqrLength() < 1e-8f; });
            pointOf[v] = static_cast<int>(same - points.begin());
            if (same == points.end()) {
                points.push_back(p);
            }
        }
        const auto& indices = mesh.Indices();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::array<int, 3> t{pointOf[indices[i]], pointOf[indices[i + 1]], pointOf[indices[i + 2]]};
            if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) {
                triangles.push_back(t);
            }
        }
    }

    // Edges walked one way more often than the other: holes, or faces wound against their
    // neighbours. Empty for a closed, consistently wound surface.
    std::vector<std::pair<int, int>> UnmatchedEdges() const {
        std::map<std::pair<int, int>, int> walks;
        for (const auto& t : triangles) {
            for (int k = 0; k < 3; ++k) {
                ++walks[{t[k], t[(k + 1) % 3]}];
            }
        }
        std::vector<std::pair<int, int>> unmatched;
        for (const auto& [edge, count] : walks) {
            auto back = walks.find({edge.second, edge.first});
            if (back == walks.end() || back->second != count) {
                unmatched.push_back(edge);
            }
        }
        return unmatched;
    }

    // The volume each connected shell encloses, positive when its faces point outwards.
    std::vector<float> ShellVolumes() const {
        std::vector<int> parent(triangles.size());
        std::iota(parent.begin(), parent.end(), 0);
        auto root = [&](int i) {
            while (parent[i] != i) {
                i = parent[i] = parent[parent[i]];
            }
            return i;
        };
        std::map<std::pair<int, int>, int> firstWithEdge;
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                int a = triangles[i][k];
                int b = triangles[i][(k + 1) % 3];
                auto [it, added] = firstWithEdge.emplace(std::minmax(a, b), static_cast<int>(i));
                if (!added) {
                    parent[root(static_cast<int>(i))] = root(it->second);
                }
            }
        }
        std::map<int, float> volumes;
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            volumes[root(static_cast<int>(i))] += SignedVolume(triangles[i]);
        }
        std::vector<float> list;
        for (const auto& [shell, volume] : volumes) {
            list.push_back(volume);
        }
        return list;
    }

    float Volume() const {
        float total = 0.0f;
        for (const auto& t : triangles) {
            total += SignedVolume(t);
        }
        return total;
    }

private:
    float SignedVolume(const std::array<int, 3>& t) const {
        return Vec3::Dot(points[t[0]], Vec3::Cross(points[t[1]], points[t[2]])) / 6.0f;
    }
};

std::shared_ptr<const Mesh> Registered(const std::string& name) {
    RegisterGameModels();
    return MeshLibrary::Get(name);
}

TEST(GameModelsTest, EveryModelIsRegisteredOnceAndBuildsWithinItsBudget) {
    LogCapture log;
    RegisterGameModels();
    RegisterGameModels();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "registering again must not collide with itself";
    for (const GameModel& model : GameModelCatalog()) {
        SCOPED_TRACE(model.name);
        std::shared_ptr<const Mesh> mesh = MeshLibrary::Get(model.name);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->Name(), model.name);
        EXPECT_EQ(mesh->Validate(), "");
        EXPECT_GT(mesh->TriangleCount(), 0);
        EXPECT_LE(mesh->TriangleCount(), kTriangleBudget);
        EXPECT_EQ(mesh->Colors().size(), mesh->Vertices().size());
    }
}

TEST(GameModelsTest, EveryModelIsClosedWithItsFacesOutwards) {
    for (const GameModel& model : GameModelCatalog()) {
        SCOPED_TRACE(model.name);
        std::shared_ptr<const Mesh> mesh = Registered(model.name);
        ASSERT_TRUE(mesh);
        const auto& v = mesh->Vertices();
        const auto& indices = mesh->Indices();
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            Vec3 face = Vec3::Cross(v[indices[i + 1]] - v[indices[i]], v[indices[i + 2]] - v[indices[i]]);
            ASSERT_GT(Vec3::Dot(face, mesh->Normals()[indices[i]]), 0.0f) << "triangle " << i / 3;
        }
        Surface surface(*mesh);
        EXPECT_EQ(surface.UnmatchedEdges().size(), 0u) << "holes or faces wound against their neighbours";
        for (float volume : surface.ShellVolumes()) {
            EXPECT_GT(volume, 0.0f) << "a shell is turned inside out";
        }
    }
}

TEST(GameModelsTest, EveryModelFitsItsDocumentedBox) {
    constexpr float kSlack = 0.01f;
    for (const GameModel& model : GameModelCatalog()) {
        SCOPED_TRACE(model.name);
        std::shared_ptr<const Mesh> mesh = Registered(model.name);
        ASSERT_TRUE(mesh);
        Vec3 min = mesh->GetBounds().Min();
        Vec3 max = mesh->GetBounds().Max();
        Vec3 documentedMin = model.bounds.Min();
        Vec3 documentedMax = model.bounds.Max();
        const float Vec3::*axes[] = {&Vec3::x, &Vec3::y, &Vec3::z};
        for (const float Vec3::*axis : axes) {
            EXPECT_GE(min.*axis, documentedMin.*axis - kSlack);
            EXPECT_LE(max.*axis, documentedMax.*axis + kSlack);
            // A box much larger than the model would mislead whoever places it.
            EXPECT_GE(max.*axis - min.*axis, 0.85f * (documentedMax.*axis - documentedMin.*axis));
        }
    }
}

TEST(GameModelsTest, EachStageOfADestroyableIsSmallerThanTheOneBefore) {
    const std::vector<std::vector<std::string>> sequences = {
        {"tree_0", "tree_1", "tree_2", "tree_3", "tree_stump"},
        {"stone_0", "stone_1", "stone_2", "stone_3", "stone_rubble"},
        {"coal_0", "coal_1", "coal_2", "coal_3", "coal_rubble"},
    };
    for (const auto& sequence : sequences) {
        for (std::size_t i = 1; i < sequence.size(); ++i) {
            SCOPED_TRACE(sequence[i - 1] + " then " + sequence[i]);
            auto before = Registered(sequence[i - 1]);
            auto after = Registered(sequence[i]);
            ASSERT_TRUE(before && after);
            EXPECT_LT(Surface(*after).Volume(), Surface(*before).Volume());
            EXPECT_LE(after->GetBounds().Max().y, before->GetBounds().Max().y);
        }
    }
}

}  // namespace
}  // namespace isles
