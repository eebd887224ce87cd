#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/render/MeshLibrary.h"

namespace isles {

namespace {
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh() : _id(nextMeshId++) {}

Mesh::Mesh(std::string name, std::vector<Vec3> vertices, std::vector<Vec3> normals,
           std::vector<std::uint32_t> indices, std::vector<Color> colors)
    : _id(nextMeshId++),
      _name(std::move(name)),
      _vertices(std::move(vertices)),
      _normals(std::move(normals)),
      _colors(std::move(colors)),
      _indices(std::move(indices)) {
    if (!_vertices.empty()) {
        _bounds = Bounds(_vertices.front(), Vec3::Zero());
        for (Vec3 v : _vertices) {
            _bounds.Encapsulate(v);
        }
    }
}

std::string Mesh::Validate() const {
    if (_normals.size() != _vertices.size()) {
        return "mesh '" + _name + "' has " + std::to_string(_normals.size()) + " normals for " +
               std::to_string(_vertices.size()) + " vertices";
    }
    if (!_colors.empty() && _colors.size() != _vertices.size()) {
        return "mesh '" + _name + "' has " + std::to_string(_colors.size()) + " colours for " +
               std::to_string(_vertices.size()) + " vertices";
    }
    if (_indices.size() % 3 != 0) {
        return "mesh '" + _name + "' has an index count that is not a multiple of 3";
    }
    for (std::uint32_t index : _indices) {
        if (index >= _vertices.size()) {
            return "mesh '" + _name + "' has index " + std::to_string(index) + " past its last vertex";
        }
    }
    return {};
}

std::string FieldCodec<std::shared_ptr<const Mesh>>::Read(const nlohmann::json& j,
                                                          std::shared_ptr<const Mesh>& value,
                                                          FieldReadContext&) {
    if (j.is_null()) {
        value = nullptr;
        return {};
    }
    std::shared_ptr<const Mesh> found = j.is_string() ? MeshLibrary::Get(j.get<std::string>()) : nullptr;
    if (!found) {
        std::string names;
        for (const std::string& name : MeshLibrary::Names()) {
            names += names.empty() ? "" : ", ";
            names += name;
        }
        return "expected null or one of " + names;
    }
    value = std::move(found);
    return {};
}

nlohmann::json FieldCodec<std::shared_ptr<const Mesh>>::Write(const std::shared_ptr<const Mesh>& value) {
    return value ? nlohmann::json(value->Name()) : nlohmann::json(nullptr);
}

}  // namespace isles
