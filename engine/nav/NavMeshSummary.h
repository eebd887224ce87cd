#pragma once

#include <nlohmann/json.hpp>

namespace isles {

class NavMesh;

// A navigation mesh as a run's summary shows it: its polygon, corner and triangle counts, a digest
// of its triangles and a digest of walks and moves between points spread over it. The digests
// take every coordinate to the bit, so two builds that differ in how they make or walk a mesh
// (the desktop's and the browser's navigation libraries) show different values.
nlohmann::json NavMeshSummary(const NavMesh& mesh);

}  // namespace isles
