#include "engine/render/MeshLibrary.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Log.h"

namespace isles {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;
constexpr int kRings = 12;

// Collects vertices and triangles, every triangle facing the way its normals do.
class PrimitiveBuilder {
public:
    std::uint32_t Vertex(Vec3 position, Vec3 normal) {
        _vertices.push_back(position);
        _normals.push_back(normal);
        return static_cast<std::uint32_t>(_vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        _indices.insert(_indices.end(), {a, b, c});
    }

    // A flat rectangle around center spanned by u and v, facing Cross(u, v).
    void Quad(Vec3 center, Vec3 u, Vec3 v) {
        Vec3 normal = Vec3::Cross(u, v).Normalized();
        std::uint32_t a = Vertex(center - u * 0.5f - v * 0.5f, normal);
        std::uint32_t b = Vertex(center + u * 0.5f - v * 0.5f, normal);
        std::uint32_t c = Vertex(center + u * 0.5f + v * 0.5f, normal);
        std::uint32_t d = Vertex(center - u * 0.5f + v * 0.5f, normal);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A point of a profile turned about the y axis: radius and height, and the normal's radial and
    // vertical parts.
    struct ProfilePoint {
        float radius;
        float y;
        float normalRadial;
        float normalY;
    };

    // The surface swept by a profile (listed bottom to top) turned once about the y axis.
    void Lathe(const std::vector<ProfilePoint>& profile) {
        std::vector<std::uint32_t> rings;
        for (const ProfilePoint& p : profile) {
            rings.push_back(static_cast<std::uint32_t>(_vertices.size()));
            for (int j = 0; j < kSegments; ++j) {
                float angle = 2.0f * kPi * static_cast<float>(j) / kSegments;
                float c = std::cos(angle);
                float s = std::sin(angle);
                Vertex({p.radius * c, p.y, p.radius * s},
                       Vec3(p.normalRadial * c, p.normalY, p.normalRadial * s).Normalized());
            }
        }
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            for (int j = 0; j < kSegments; ++j) {
                std::uint32_t next = static_cast<std::uint32_t>((j + 1) % kSegments);
                std::uint32_t a = rings[i] + static_cast<std::uint32_t>(j);
                std::uint32_t b = rings[i + 1] + static_cast<std::uint32_t>(j);
                std::uint32_t c = rings[i + 1] + next;
                std::uint32_t d = rings[i] + next;
                // Rings of radius 0 (poles, apexes) would make empty triangles.
                if (profile[i + 1].radius > 0.0f) {
                    Triangle(a, b, c);
                }
                if (profile[i].radius > 0.0f) {
                    Triangle(a, c, d);
                }
            }
        }
    }

    // A flat disc at height y facing up or down.
    void Disc(float y, float radius, bool facingUp) {
        Vec3 normal = facingUp ? Vec3::Up() : Vec3::Down();
        std::uint32_t center = Vertex({0, y, 0}, normal);
        std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
        for (int j = 0; j < kSegments; ++j) {
            float angle = 2.0f * kPi * static_cast<float>(j) / kSegments;
            Vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
        }
        for (int j = 0; j < kSegments; ++j) {
            std::uint32_t here = first + static_cast<std::uint32_t>(j);
            std::uint32_t next = first + static_cast<std::uint32_t>((j + 1) % kSegments);
            if (facingUp) {
                Triangle(center, next, here);
            } else {
                Triangle(center, here, next);
            }
        }
    }

    std::shared_ptr<const Mesh> Build(const std::string& name) {
        std::vector<Color> colors(_vertices.size(), Color::White());
        return std::make_shared<const Mesh>(name, std::move(_vertices), std::move(_normals),
                                            std::move(_indices), std::move(colors));
    }

private:
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _normals;
    std::vector<std::uint32_t> _indices;
};

// Half a sphere's profile, from the bottom pole to the equator (lower) or the equator to the top.
std::vector<PrimitiveBuilder::ProfilePoint> Hemisphere(float radius, float centerY, bool lower) {
    std::vector<PrimitiveBuilder::ProfilePoint> points;
    int half = kRings / 2;
    for (int i = 0; i <= half; ++i) {
        float latitude =
            (lower ? -0.5f * kPi : 0.0f) + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(half);
        float c = std::cos(latitude);
        float s = std::sin(latitude);
        points.push_back({i == (lower ? 0 : half) ? 0.0f : radius * c, centerY + radius * s, c, s});
    }
    return points;
}

std::shared_ptr<const Mesh> Cube() {
    PrimitiveBuilder b;
    b.Quad({0.5f, 0, 0}, Vec3::Up(), Vec3::Forward());
    b.Quad({-0.5f, 0, 0}, Vec3::Forward(), Vec3::Up());
    b.Quad({0, 0.5f, 0}, Vec3::Forward(), Vec3::Right());
    b.Quad({0, -0.5f, 0}, Vec3::Right(), Vec3::Forward());
    b.Quad({0, 0, 0.5f}, Vec3::Right(), Vec3::Up());
    b.Quad({0, 0, -0.5f}, Vec3::Up(), Vec3::Right());
    return b.Build("cube");
}

std::shared_ptr<const Mesh> Sphere() {
    PrimitiveBuilder b;
    std::vector<PrimitiveBuilder::ProfilePoint> profile = Hemisphere(0.5f, 0.0f, true);
    std::vector<PrimitiveBuilder::ProfilePoint> top = Hemisphere(0.5f, 0.0f, false);
    profile.insert(profile.end(), top.begin() + 1, top.end());
    b.Lathe(profile);
    return b.Build("sphere");
}

std::shared_ptr<const Mesh> Capsule() {
    PrimitiveBuilder b;
    std::vector<PrimitiveBuilder::ProfilePoint> profile = Hemisphere(0.5f, -0.5f, true);
    std::vector<PrimitiveBuilder::ProfilePoint> top = Hemisphere(0.5f, 0.5f, false);
    profile.insert(profile.end(), top.begin(), top.end());
    b.Lathe(profile);
    return b.Build("capsule");
}

std::shared_ptr<const Mesh> Cylinder() {
    PrimitiveBuilder b;
    b.Lathe({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}});
    b.Disc(1.0f, 0.5f, true);
    b.Disc(-1.0f, 0.5f, false);
    return b.Build("cylinder");
}

std::shared_ptr<const Mesh> Cone() {
    PrimitiveBuilder b;
    // The side's normal leans up by the slope: (height, radius) across the slanted edge.
    b.Lathe({{0.5f, -0.5f, 1.0f, 0.5f}, {0.0f, 0.5f, 1.0f, 0.5f}});
    b.Disc(-0.5f, 0.5f, false);
    return b.Build("cone");
}

std::shared_ptr<const Mesh> Plane() {
    PrimitiveBuilder b;
    b.Quad(Vec3::Zero(), Vec3::Forward() * 10.0f, Vec3::Right() * 10.0f);
    return b.Build("plane");
}

std::shared_ptr<const Mesh> Quad() {
    PrimitiveBuilder b;
    b.Quad(Vec3::Zero(), Vec3::Up(), Vec3::Right());
    return b.Build("quad");
}

std::map<std::string, MeshLibrary::Maker>& Makers() {
    static std::map<std::string, MeshLibrary::Maker> makers = {
        {"capsule", Capsule}, {"cone", Cone}, {"cube", Cube},    {"cylinder", Cylinder},
        {"plane", Plane},     {"quad", Quad}, {"sphere", Sphere}};
    return makers;
}

}  // namespace

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& name) {
    // Built on first use and kept for the run; every caller shares the one mesh.
    static std::map<std::string, std::shared_ptr<const Mesh>> built;
    auto found = built.find(name);
    if (found != built.end()) {
        return found->second;
    }
    auto maker = Makers().find(name);
    if (maker == Makers().end()) {
        return nullptr;
    }
    return built[name] = maker->second();
}

bool MeshLibrary::Register(const std::string& name, Maker maker) {
    auto [it, added] = Makers().emplace(name, std::move(maker));
    if (!added) {
        Log::Error("A mesh named '{}' is already in the mesh library; give the new one another name.", name);
    }
    return added;
}

std::vector<std::string> MeshLibrary::Names() {
    std::vector<std::string> list;
    for (const auto& [name, maker] : Makers()) {
        list.push_back(name);
    }
    return list;
}

}  // namespace isles
