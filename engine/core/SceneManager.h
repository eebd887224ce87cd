#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace isles {

class Scene;
class World;

// Fills a new scene; returns false (after logging why) when the scene cannot be built.
using SceneBuilder = std::function<bool(Scene&)>;

// One entry of the build list.
struct SceneEntry {
    std::string name;
    SceneBuilder build;
};

// The build list and the active scene. Loads requested during a frame take effect at the start
// of the next one: the old scene is destroyed, then the new one is created.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void SetBuildList(std::vector<SceneEntry> entries);
    // Adds a scene after the last one; returns its build index.
    int AddScene(SceneEntry entry);
    int SceneCount() const { return static_cast<int>(_entries.size()); }
    const SceneEntry* Entry(int buildIndex) const;
    // Build index of the scene with that name, or -1.
    int BuildIndexOf(const std::string& name) const;

    // Requests a load for the start of the next frame; a bad index is logged and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // Requests the scene again in place of the active one, built anew from its changed files: the
    // new scene's IsReload() is true.
    void ReloadScene(int buildIndex);
    bool HasPendingLoad() const { return _pending >= 0; }
    // Applies a requested load now (the world does this at the start of a frame). Returns false
    // when nothing was pending or the new scene failed to build; the running scene then stays.
    bool ApplyPendingLoad();
    // Loads a scene at once; used at start-up and by tests, never from inside a frame.
    bool LoadSceneNow(int buildIndex);
    // The first scene that could not be loaded since the manager was made ("Level1", or
    // "build index 7" for a request outside the build list); empty while every load worked.
    const std::string& FirstFailedLoad() const { return _firstFailedLoad; }
    // Replaces the active scene with a new, empty, live scene outside the build list.
    Scene& CreateEmptyScene(const std::string& name);

    Scene* ActiveScene() const { return _active.get(); }
    // Destroys the active scene (every destroy hook runs).
    void UnloadActive();

private:
    bool Load(int buildIndex, bool reload);
    bool Replace(std::unique_ptr<Scene> next);
    void NoteFailedLoad(const std::string& scene);

    World& _world;
    std::vector<SceneEntry> _entries;
    std::unique_ptr<Scene> _active;
    int _pending = -1;
    bool _pendingReload = false;
    std::string _firstFailedLoad;
};

}  // namespace isles
