#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

class BoxCollider;
class CapsuleCollider;
class Collider;
class MeshCollider;
class Scene;
class SphereCollider;
struct NavMeshSettings;

// World-space triangles a navigation mesh is made from: the static solid colliders of a scene.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool Empty() const { return triangles.empty(); }

    // Adds a triangle of three world points.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    // Adds the surface of a collider as placed in the world now.
    void AddCollider(const Collider& collider);

    // A digest of the triangles: equal geometry gives an equal digest, so a scene whose ground
    // and obstacles did not change can reuse the mesh made before.
    std::uint64_t Digest() const;

private:
    int AddVertex(Vec3 p);
};

// The triangles of every active, enabled, solid collider of the scene that belongs to no
// rigid body and sits on one of the settings' layers, in hierarchy order.
NavGeometry CollectStaticGeometry(const Scene& scene, const NavMeshSettings& settings);

}  // namespace isles
