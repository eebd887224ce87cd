#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace isles {

namespace detail {
struct MeshShapeData;
}

// A triangle mesh given as vertices in local space and three vertex indices per triangle. A
// triangle's front side is the one its normal cross(b - a, c - a) points to; rays pass through
// triangles from behind. A concave mesh is for static colliders (and kinematic bodies); a convex
// one collides as the convex hull of its vertices and may belong to any body. A concave mesh on a
// dynamic body is logged as an error and collides as its hull.
class MeshCollider final : public Collider {
public:
    static void Describe(ClassInfo<MeshCollider>& c);

    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    // Replaces the mesh. Indices must come in threes and name existing vertices; otherwise the
    // error is logged and the collider has no shape until a valid mesh is given.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

protected:
    btCollisionShape* CreateShape(Vec3 scale, bool forDynamicBody) const override;

private:
    // An empty text when the mesh can be built, otherwise what is wrong with it.
    std::string MeshProblem() const;
    // Logs a problem with the mesh once per collider.
    void Report(const std::string& problem) const;

    std::vector<Vec3> _vertices;
    std::vector<int> _indices;
    bool _convex = false;
    // The triangles in Bullet's form, built on first use and shared with copies.
    mutable std::shared_ptr<const detail::MeshShapeData> _meshData;
    mutable bool _reported = false;
};

}  // namespace isles
