#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/Mesh.h"

namespace isles {

// Builds flat-shaded low-poly geometry from simple shapes. Every face gets its own vertices, so
// each facet shows one colour and one normal, the look of a clean low-poly game.
class MeshBuilder {
public:
    // Shapes added from now on are placed by this matrix (relative to the mesh origin).
    void SetTransform(const Mat4& transform) { _transform = transform; }
    void ResetTransform() { _transform = Mat4::Identity(); }

    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    // A planar quad a-b-c-d, counter-clockwise seen from the side it faces.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    // An axis-aligned box around center.
    void AddBox(Vec3 center, Vec3 size, Color color);
    // A cylinder, cone or frustum standing on base along +y.
    void AddCylinder(Vec3 base, float bottomRadius, float topRadius, float height, int segments, Color color,
                     bool capped = true);
    // A low-poly sphere.
    void AddSphere(Vec3 center, float radius, int rings, int segments, Color color);
    // A lumpy rock: a sphere whose vertices are pushed in and out by a seeded amount.
    void AddRock(Vec3 center, Vec3 radii, float roughness, std::uint32_t seed, Color color);
    // A grassy island: an uneven disc on top, a thin grass rim and rocky sides narrowing to a tip.
    void AddIsland(float radius, float depth, std::uint32_t seed, Color grass, Color rock);

    // A mesh of everything added so far.
    std::shared_ptr<const Mesh> Build(std::string name) const;

private:
    Vec3 Place(Vec3 p) const { return _transform.TransformPoint(p); }

    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    std::vector<Color> _colors;
    std::vector<std::uint32_t> _indices;
    Mat4 _transform;
};

}  // namespace isles
