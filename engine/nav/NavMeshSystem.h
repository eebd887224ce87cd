#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/ComponentList.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

namespace isles {

class NavMeshAgent;
class Scene;

// The navigation of a world: the mesh of the active scene and the agents walking it. A scene
// that holds agents gets its mesh when it is loaded, from the static solid colliders then in
// place; any other scene gets one the first time an agent asks. Meshes are kept per scene name and
// a digest of the scene's ground, so loading the same scene again reuses the mesh and a scene
// whose colliders changed gets a new one. Agents move once per frame, after Update and tweens,
// before animators.
class NavMeshSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 50;

    int Order() const override { return kOrder; }
    void FrameStep(World& world) override;
    void SceneLoaded(World& world, Scene& scene) override;
    void SceneUnloading(World& world, Scene& scene) override;

    // The mesh of scene, made (or taken from the cache) when it has none yet; nullptr when it
    // could not be built (logged).
    const NavMesh* MeshFor(Scene& scene);
    // The mesh in use, or nullptr before one was made for the active scene.
    const NavMesh* Current() const { return _current.get(); }
    // Drops the active scene's mesh so that the next request reads its colliders again.
    void Invalidate() {
        _current.reset();
        _currentScene = nullptr;
    }

    // Settings for meshes made from now on; changing them empties the cache.
    const NavMeshSettings& Settings() const { return _settings; }
    void SetSettings(const NavMeshSettings& settings);

    // Meshes made by Recast so far (cache hits do not count).
    int BuildCount() const { return _buildCount; }

    // Agents join while enabled.
    void Add(NavMeshAgent& agent) { _agents.Add(&agent); }
    void Remove(NavMeshAgent& agent) { _agents.Remove(&agent); }
    const std::vector<NavMeshAgent*>& Agents() const { return _agents.Items(); }

private:
    struct Cached {
        std::uint64_t digest = 0;
        std::shared_ptr<const NavMesh> mesh;
    };

    NavMeshSettings _settings = DefaultNavMeshSettings();
    // The newest mesh of each scene name.
    std::map<std::string, Cached> _cache;
    const Scene* _currentScene = nullptr;
    std::shared_ptr<const NavMesh> _current;
    int _buildCount = 0;
    ComponentList<NavMeshAgent> _agents;
};

}  // namespace isles
