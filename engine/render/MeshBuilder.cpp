#include "engine/render/MeshBuilder.h"

#include <cmath>

#include "engine/core/Random.h"

namespace isles {

namespace {
constexpr float kTau = 6.28318530718f;

Vec3 Ring(Vec3 base, float radius, float angle) {
    return {base.x + radius * std::cos(angle), base.y, base.z + radius * std::sin(angle)};
}
}  // namespace

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    a = Place(a);
    b = Place(b);
    c = Place(c);
    Vec3 normal = Vec3::Cross(b - a, c - a).Normalized();
    if (normal.SqrLength() == 0.0f) {
        return;
    }
    auto base = static_cast<std::uint32_t>(_positions.size());
    for (Vec3 p : {a, b, c}) {
        _positions.push_back(p);
        _normals.push_back(normal);
        _colors.push_back(color);
    }
    _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name) const {
    return std::make_shared<const Mesh>(std::move(name), _positions, _normals, _indices, _colors);
}

void MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void MeshBuilder::AddBox(Vec3 center, Vec3 size, Color color) {
    Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) { return center + Vec3{h.x * sx, h.y * sy, h.z * sz}; };
    // Each face counter-clockwise seen from outside (cross(b - a, c - a) outwards).
    AddQuad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), color);      // +x
    AddQuad(corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), corner(-1, -1, -1), color);  // -x
    AddQuad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), color);      // +y
    AddQuad(corner(-1, -1, 1), corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), color);  // -y
    AddQuad(corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), corner(-1, -1, 1), color);      // +z
    AddQuad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), color);  // -z
}

void MeshBuilder::AddCylinder(Vec3 base, float bottomRadius, float topRadius, float height, int segments,
                              Color color, bool capped) {
    Vec3 top = base + Vec3{0, height, 0};
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * static_cast<float>(i) / segments;
        float a1 = kTau * static_cast<float>(i + 1) / segments;
        Vec3 b0 = Ring(base, bottomRadius, a0), b1 = Ring(base, bottomRadius, a1);
        Vec3 t0 = Ring(top, topRadius, a0), t1 = Ring(top, topRadius, a1);
        if (topRadius > 0.0f) {
            AddQuad(b0, t0, t1, b1, color);
        } else {
            AddTriangle(b0, top, b1, color);
        }
        if (capped) {
            if (topRadius > 0.0f) {
                AddTriangle(top, t1, t0, color);
            }
            if (bottomRadius > 0.0f) {
                AddTriangle(base, b0, b1, color);
            }
        }
    }
}

void MeshBuilder::AddSphere(Vec3 center, float radius, int rings, int segments, Color color) {
    auto point = [&](int ring, int segment) {
        float polar = 3.14159265f * static_cast<float>(ring) / rings;
        float azimuth = kTau * static_cast<float>(segment) / segments;
        return center + Vec3{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                             std::sin(polar) * std::sin(azimuth)} *
                            radius;
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            if (r == 0) {
                AddTriangle(a, c, d, color);
            } else if (r == rings - 1) {
                AddTriangle(a, b, c, color);
            } else {
                AddQuad(a, b, c, d, color);
            }
        }
    }
}

void MeshBuilder::AddRock(Vec3 center, Vec3 radii, float roughness, std::uint32_t seed, Color color) {
    constexpr int kRings = 4;
    constexpr int kSegments = 7;
    Random random(seed);
    // One offset per lattice point, shared by the faces that meet there so the rock stays closed.
    std::vector<float> offsets((kRings + 1) * (kSegments + 1));
    for (float& offset : offsets) {
        offset = 1.0f + random.Range(-roughness, roughness);
    }
    for (int r = 0; r <= kRings; ++r) {
        offsets[r * (kSegments + 1) + kSegments] = offsets[r * (kSegments + 1)];
    }
    for (int s = 0; s <= kSegments; ++s) {
        offsets[s] = offsets[0];
        offsets[kRings * (kSegments + 1) + s] = offsets[kRings * (kSegments + 1)];
    }
    auto point = [&](int ring, int segment) {
        float polar = 3.14159265f * static_cast<float>(ring) / kRings;
        float azimuth = kTau * static_cast<float>(segment) / kSegments;
        float k = offsets[ring * (kSegments + 1) + segment];
        Vec3 unit{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
        return center + Vec3::Scale(unit, radii) * k;
    };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            float shade = 0.9f + 0.1f * static_cast<float>((r * 3 + s) % 3) / 2.0f;
            Color tinted{color.r * shade, color.g * shade, color.b * shade, color.a};
            if (r == 0) {
                AddTriangle(a, c, d, tinted);
            } else if (r == kRings - 1) {
                AddTriangle(a, b, c, tinted);
            } else {
                AddQuad(a, b, c, d, tinted);
            }
        }
    }
}

void MeshBuilder::AddIsland(float radius, float depth, std::uint32_t seed, Color grass, Color rock) {
    constexpr int kSegments = 18;
    Random random(seed);
    std::vector<float> rim(kSegments);
    for (float& r : rim) {
        r = radius * random.Range(0.92f, 1.04f);
    }
    Color grassDark{grass.r * 0.94f, grass.g * 0.94f, grass.b * 0.94f, grass.a};
    Color rockDark{rock.r * 0.8f, rock.g * 0.8f, rock.b * 0.8f, rock.a};
    Vec3 center{0, 0, 0};
    const float lipDepth = 0.35f;
    for (int i = 0; i < kSegments; ++i) {
        int j = (i + 1) % kSegments;
        float a0 = kTau * static_cast<float>(i) / kSegments;
        float a1 = kTau * static_cast<float>(j) / kSegments;
        Vec3 top0 = Ring(center, rim[i], a0), top1 = Ring(center, rim[j], a1);
        // Top: a fan of grass with alternating shades for a faceted look.
        AddTriangle(center, top1, top0, i % 2 == 0 ? grass : grassDark);
        // Grass lip over the rock.
        Vec3 lip0 = top0 + Vec3{0, -lipDepth, 0}, lip1 = top1 + Vec3{0, -lipDepth, 0};
        AddQuad(lip0, top0, top1, lip1, grassDark);
        // Rock sides narrowing in two steps to a tip below.
        Vec3 mid0 = Ring({0, -depth * 0.55f, 0}, rim[i] * 0.72f, a0 + 0.12f);
        Vec3 mid1 = Ring({0, -depth * 0.55f, 0}, rim[j] * 0.72f, a1 + 0.12f);
        AddQuad(mid0, lip0, lip1, mid1, i % 2 == 0 ? rock : rockDark);
        Vec3 tip{0, -depth, 0};
        AddTriangle(tip, mid0, mid1, i % 2 == 0 ? rockDark : rock);
    }
}

}  // namespace isles
