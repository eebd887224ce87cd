/*
 * Steps the agents over the active scene's mesh, which is built on first need. Loading and
 * stepping both go through MeshFor, which answers at once for the current scene and otherwise
 * looks in a cache by scene name. The digest of the geometry decides whether a cached mesh still
 * fits.
 */
#include "engine/nav/NavMeshSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"

namespace isles {

void NavMeshSystem::FrameStep(World& world) {
    Scene* scene = world.ActiveScene();
    // Without agents no mesh is asked for, so such a scene costs no build here.
    if (!scene || _agents.Items().empty()) {
        return;
    }
    const NavMesh* mesh = MeshFor(*scene);
    if (!mesh) {
        return;
    }
    const float deltaSeconds = world.GetTime().deltaTime;
    _agents.ForEach([&](NavMeshAgent& agent) {
        if (agent.IsActiveAndEnabled()) {
            agent.Step(*mesh, deltaSeconds);
        }
    });
}

// Builds during the load, so that the first frame with agents does not have to.
void NavMeshSystem::SceneLoaded(World&, Scene& scene) {
    if (scene.FindObjectOfType<NavMeshAgent>(true)) {
        MeshFor(scene);
    }
}

void NavMeshSystem::SceneUnloading(World&, Scene& scene) {
    // Scenes are compared by address, and a later scene could get the address of this one.
    if (_currentScene == &scene) {
        Invalidate();
    }
}

const NavMesh* NavMeshSystem::MeshFor(Scene& scene) {
    // Set also after a failed build, so that a broken scene is not built again every frame.
    if (_currentScene == &scene) {
        return _current.get();
    }
    NavGeometry geometry = CollectStaticGeometry(scene, _settings);
    const std::uint64_t digest = geometry.Digest();
    // Adds an empty entry for a new name; its null mesh leads to a build.
    Cached& cached = _cache[scene.Name()];
    if (!cached.mesh || cached.digest != digest) {
        std::string error;
        std::shared_ptr<NavMesh> built = NavMesh::Build(geometry, _settings, error);
        ++_buildCount;
        if (!built) {
            Log::Error("Scene '{}': {}; its agents stand still", scene.Name(), error);
            // Ends the life of the entry that cached refers to, so cached must not be used after
            // this.
            _cache.erase(scene.Name());
            _currentScene = &scene;
            _current.reset();
            return nullptr;
        }
        Log::Info("Scene '{}': navigation mesh of {} polygons from {} triangles", scene.Name(),
                  built->PolygonCount(), geometry.TriangleCount());
        cached = Cached{digest, std::move(built)};
    }
    _currentScene = &scene;
    _current = cached.mesh;
    return _current.get();
}

void NavMeshSystem::SetSettings(const NavMeshSettings& settings) {
    _settings = settings;
    // MeshFor compares geometry alone, so meshes made with the old settings would otherwise still
    // match.
    _cache.clear();
    Invalidate();
}

}  // namespace isles
