#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace isles {

namespace {

// Segments around round shapes: enough for an obstacle, the grid is coarser anyway.
constexpr int kRoundSegments = 8;
constexpr int kSphereRings = 4;
constexpr float kPi = 3.14159265358979f;

// The largest absolute scale component: round shapes stay round, as the physics scales them.
float MaxScale(Vec3 scale) {
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

// A rigid body on the collider's object or above makes it move: it is no ground.
bool BelongsToBody(const Collider& collider) {
    for (Transform* t = collider.GetTransform(); t; t = t->Parent()) {
        if (auto* body = t->GetGameObject()->GetComponent<Rigidbody>(); body && body->Enabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace

int NavGeometry::AddVertex(Vec3 p) {
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
    return VertexCount() - 1;
}

void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    int ia = AddVertex(a);
    int ib = AddVertex(b);
    int ic = AddVertex(c);
    triangles.insert(triangles.end(), {ia, ib, ic});
}

namespace {

// A triangle whose front side faces away from inside (the shape's centre), as walkable ground
// must face up.
void AddOutward(NavGeometry& geometry, Vec3 inside, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 normal = Vec3::Cross(b - a, c - a);
    if (Vec3::Dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
    }
    geometry.AddTriangle(a, b, c);
}

void AddBox(NavGeometry& geometry, const BoxCollider& box) {
    const Transform& t = *box.GetTransform();
    Vec3 half = box.Size() * 0.5f;
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        corners[static_cast<std::size_t>(i)] = t.TransformPoint(box.Center() + local);
    }
    Vec3 inside = t.TransformPoint(box.Center());
    // Each face as four corner indices around it.
    constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        auto at = [&](int k) { return corners[static_cast<std::size_t>(f[k])]; };
        AddOutward(geometry, inside, at(0), at(1), at(2));
        AddOutward(geometry, inside, at(0), at(2), at(3));
    }
}

// A sphere of the given world centre and radius, as rings of quads.
void AddSphere(NavGeometry& geometry, Vec3 centre, float radius) {
    auto point = [&](int ring, int segment) {
        float polar = kPi * static_cast<float>(ring) / kSphereRings;
        float azimuth = 2.0f * kPi * static_cast<float>(segment) / kRoundSegments;
        return centre + Vec3{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                             std::sin(polar) * std::sin(azimuth)} *
                            radius;
    };
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int s = 0; s < kRoundSegments; ++s) {
            Vec3 a = point(ring, s), b = point(ring, s + 1), c = point(ring + 1, s + 1),
                 d = point(ring + 1, s);
            if (ring > 0) {
                AddOutward(geometry, centre, a, b, c);
            }
            if (ring < kSphereRings - 1) {
                AddOutward(geometry, centre, a, c, d);
            }
        }
    }
}

// A capsule as a prism of its full length with pointed ends: a close enough obstacle.
void AddCapsule(NavGeometry& geometry, const CapsuleCollider& capsule) {
    const Transform& t = *capsule.GetTransform();
    Vec3 scale = t.LossyScale();
    int axis = static_cast<int>(capsule.Direction());
    float along[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float lengthScale = along[axis];
    float radiusScale = std::max(along[(axis + 1) % 3], along[(axis + 2) % 3]);
    float radius = capsule.Radius() * radiusScale;
    float halfLength = std::max(capsule.Height() * lengthScale * 0.5f, radius);
    Vec3 centre = t.TransformPoint(capsule.Center());
    Vec3 axes[3] = {t.Right(), t.Up(), t.Forward()};
    Vec3 dir = axes[axis];
    Vec3 u = axes[(axis + 1) % 3];
    Vec3 v = axes[(axis + 2) % 3];
    Vec3 top = centre + dir * halfLength;
    Vec3 bottom = centre - dir * halfLength;
    float body = halfLength - radius;
    for (int s = 0; s < kRoundSegments; ++s) {
        auto rim = [&](int k, float offset) {
            float a = 2.0f * kPi * static_cast<float>(k) / kRoundSegments;
            return centre + dir * offset + (u * std::cos(a) + v * std::sin(a)) * radius;
        };
        Vec3 a = rim(s, body), b = rim(s + 1, body), c = rim(s + 1, -body), d = rim(s, -body);
        AddOutward(geometry, centre, a, b, c);
        AddOutward(geometry, centre, a, c, d);
        AddOutward(geometry, centre, top, a, b);
        AddOutward(geometry, centre, bottom, d, c);
    }
}

void AddMesh(NavGeometry& geometry, const MeshCollider& mesh) {
    const Transform& t = *mesh.GetTransform();
    const std::vector<Vec3>& vertices = mesh.Vertices();
    const std::vector<int>& indices = mesh.Indices();
    auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices.size(); };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (valid(a) && valid(b) && valid(c)) {
            geometry.AddTriangle(t.TransformPoint(vertices[static_cast<std::size_t>(a)]),
                                 t.TransformPoint(vertices[static_cast<std::size_t>(b)]),
                                 t.TransformPoint(vertices[static_cast<std::size_t>(c)]));
        }
    }
}

}  // namespace

void NavGeometry::AddCollider(const Collider& collider) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        AddBox(*this, *box);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        const Transform& t = *sphere->GetTransform();
        AddSphere(*this, t.TransformPoint(sphere->Center()), sphere->Radius() * MaxScale(t.LossyScale()));
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        AddCapsule(*this, *capsule);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        AddMesh(*this, *mesh);
    }
}

std::uint64_t NavGeometry::Digest() const {
    // FNV-1a over the exact bits: any moved, added or removed collider changes it.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    std::size_t counts[2] = {vertices.size(), triangles.size()};
    mix(counts, sizeof counts);
    mix(vertices.data(), vertices.size() * sizeof(float));
    mix(triangles.data(), triangles.size() * sizeof(int));
    return hash;
}

NavGeometry CollectStaticGeometry(const Scene& scene, const NavMeshSettings& settings) {
    NavGeometry geometry;
    for (Collider* collider : scene.FindObjectsOfType<Collider>()) {
        if (!collider->Enabled() || collider->IsTrigger()) {
            continue;
        }
        int layer = collider->GetGameObject()->Layer();
        if ((settings.layerMask & (1u << layer)) == 0 || BelongsToBody(*collider)) {
            continue;
        }
        geometry.AddCollider(*collider);
    }
    return geometry;
}

}  // namespace isles
