#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace isles {

// Triangle geometry: vertices with normals and colours, and index triples. For every triangle
// (a, b, c), Cross(b - a, c - a) points to its front, the side its normals face.
class Mesh {
public:
    Mesh();
    // colors may be empty (the renderer then uses white); otherwise one per vertex, as normals.
    Mesh(std::string name, std::vector<Vec3> vertices, std::vector<Vec3> normals,
         std::vector<std::uint32_t> indices, std::vector<Color> colors = {});

    const std::string& Name() const { return _name; }
    // Unique for the run, so that a renderer never mistakes a new mesh for an old one that
    // happened to live at the same address.
    std::uint64_t Id() const { return _id; }
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<Vec3>& Normals() const { return _normals; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    // The box around every vertex, in the mesh's own space.
    const Bounds& GetBounds() const { return _bounds; }

    // Empty when the lists fit together; otherwise what is wrong (sizes, an index out of range).
    std::string Validate() const;

private:
    std::uint64_t _id;
    std::string _name;
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _normals;
    std::vector<Color> _colors;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
};

// A mesh field is written as the name of a built-in mesh ("cube", "sphere", ...), or null.
template <>
struct FieldCodec<std::shared_ptr<const Mesh>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, std::shared_ptr<const Mesh>& value,
                            FieldReadContext& context);
    static nlohmann::json Write(const std::shared_ptr<const Mesh>& value);
    static void Remap(std::shared_ptr<const Mesh>&, const RemapTable&) {}
};

}  // namespace isles
