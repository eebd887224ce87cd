#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/BulletMath.h"

namespace isles {

namespace detail {

// A mesh's triangles in Bullet's form, with their bounding volume tree.
struct MeshShapeData {
    std::vector<int> indices;
    std::vector<btScalar> vertices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

}  // namespace detail

namespace {

// Hull margins are added outside the vertices; a small one keeps the surface where the mesh is.
constexpr float kHullMargin = 0.005f;

// A scaled view of shared mesh data, keeping that data alive.
class ScaledMeshShape final : public btScaledBvhTriangleMeshShape {
public:
    ScaledMeshShape(std::shared_ptr<const detail::MeshShapeData> data, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(data->tree.get(), scale), _data(std::move(data)) {}

private:
    std::shared_ptr<const detail::MeshShapeData> _data;
};

}  // namespace

void MeshCollider::Describe(ClassInfo<MeshCollider>& c) {
    c.Base<Collider>()
        .Builtin()
        .Field("vertices", &MeshCollider::_vertices)
        .Field("indices", &MeshCollider::_indices)
        .Field("convex", &MeshCollider::_convex);
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _meshData.reset();
    _reported = false;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

std::string MeshCollider::MeshProblem() const {
    if (_indices.empty()) {
        return "it has no triangles";
    }
    if (_indices.size() % 3 != 0) {
        return fmt::format("its {} indices are not a whole number of triangles", _indices.size());
    }
    for (std::size_t i = 0; i < _indices.size(); ++i) {
        if (_indices[i] < 0 || static_cast<std::size_t>(_indices[i]) >= _vertices.size()) {
            return fmt::format("index {} at position {} names no vertex (there are {})", _indices[i], i,
                               _vertices.size());
        }
    }
    return {};
}

void MeshCollider::Report(const std::string& problem) const {
    if (!_reported) {
        _reported = true;
        Log::Error("MeshCollider on '{}': {}.", GetGameObject()->Name(), problem);
    }
}

btCollisionShape* MeshCollider::CreateShape(Vec3 scale, bool forDynamicBody) const {
    std::string problem = MeshProblem();
    if (!problem.empty()) {
        Report(fmt::format("{}; it collides with nothing", problem));
        return nullptr;
    }
    if (_convex || forDynamicBody) {
        if (!_convex) {
            Report(
                "a concave mesh cannot move with a dynamic body, so it collides as its convex hull; mark it "
                "convex or make the body kinematic");
        }
        auto* hull = new btConvexHullShape(&_vertices[0].x, static_cast<int>(_vertices.size()), sizeof(Vec3));
        hull->setLocalScaling(detail::ToBt(scale));
        hull->setMargin(kHullMargin);
        return hull;
    }
    if (!_meshData) {
        auto data = std::make_shared<detail::MeshShapeData>();
        data->indices = _indices;
        data->vertices.reserve(_vertices.size() * 3);
        for (Vec3 v : _vertices) {
            data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
        }
        data->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(data->indices.size() / 3), data->indices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(_vertices.size()), data->vertices.data(),
            static_cast<int>(3 * sizeof(btScalar)));
        data->tree = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
        _meshData = std::move(data);
    }
    return new ScaledMeshShape(_meshData, detail::ToBt(scale));
}

}  // namespace isles
