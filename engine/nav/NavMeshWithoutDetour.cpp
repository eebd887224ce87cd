// The navigation mesh where the build has no Recast/Detour (the browser build: Debian offers no
// source of it to compile to WebAssembly). Building reports that, so scenes load and their agents
// stand still, as they do when Recast fails.
#include "engine/nav/NavMesh.h"

// The Detour handles stay null here; the class keeps them for the build that has Detour.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wunused-private-field"
#endif

// Never made here; complete only so that the mesh's members can be destroyed.
class dtQueryFilter {};

namespace isles {

float NavPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += Vec3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::Build(const NavGeometry&, const NavMeshSettings&, std::string& error) {
    error = "this build has no navigation meshes (no Recast/Detour)";
    return nullptr;
}

Vec3 NavMesh::SearchExtents() const {
    return {_settings.agentRadius * 2.0f + 0.5f, _settings.agentHeight, _settings.agentRadius * 2.0f + 0.5f};
}

std::optional<NavPoint> NavMesh::Nearest(Vec3, Vec3) const {
    return std::nullopt;
}

NavPath NavMesh::FindPath(const NavPoint& start, Vec3) const {
    return NavPath{{start.position}, false};
}

NavPoint NavMesh::MoveAlongSurface(const NavPoint& from, Vec3) const {
    return from;
}

}  // namespace isles
