#pragma once

#include "engine/render/gl/RenderFrame.h"

namespace isles {

class Camera;
class Mesh;
class Scene;

// The backend's view of a mesh, valid while the mesh lives.
MeshView ViewOfMesh(const Mesh& mesh);

// Turns the active objects of a scene into what the GPU backend draws: every enabled mesh
// renderer with its filter's mesh, material colour, render queue and highlight outline; the
// first enabled light as the sun; the first enabled sky as the backdrop; particles as billboards;
// the camera's view and projection.
class SceneRenderer {
public:
    // The frame as seen by camera. The camera's pixel size sets the aspect.
    static RenderFrame Build(const Scene& scene, const Camera& camera);
};

}  // namespace isles
