#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/ContentErrors.h"
#include "engine/assets/PrefabRef.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace isles {

class Scene;

// The content folder of a run: builds scenes from content/scenes/*.json, and loads prefabs
// (content/prefabs), configuration assets (content/assets) and registered kinds (AssetKinds) on
// first use, keeping each for the rest of the run so that every scene shares the same objects.
// Lives in its world as a system; components reach it through World::GetSystem<ContentLibrary>().
class ContentLibrary final : public WorldSystem {
public:
    ContentLibrary(World& world, std::filesystem::path contentDir);
    ~ContentLibrary() override;

    const std::filesystem::path& ContentDir() const { return _dir; }
    // A field value outside its limits is read clamped into them. With strict limits (content
    // checks) it is kept as a problem in LimitProblems; without (play) it is logged as a warning.
    void SetStrictLimits(bool strict) { _strictLimits = strict; }
    void NoteLimitProblem(const std::string& file, const std::string& path, const std::string& problem,
                          const nlohmann::json& used);
    const ContentErrors& LimitProblems() const { return _limitProblems; }

    // The scene list of build.json, each entry building its scene from its file when loaded
    // (read anew each time, so that a changed file is picked up). Problems of the list itself
    // are added to errors; entries whose file is missing still hold their place.
    std::vector<SceneEntry> LoadBuildList(ContentErrors& errors);
    // Adds scenes/<file> after the last scene of the build list, for playing a scene the list does
    // not name; the scene manager takes the entry at the same index. Nothing, with the problem
    // added to errors, when the name is not a plain file name or there is no such file.
    std::optional<SceneEntry> ListScene(const std::string& file, ContentErrors& errors);
    // The scene file (relative to scenes/) of a build index of the last LoadBuildList, or "".
    std::string BuildFile(int buildIndex) const;
    // The pairs of layers that build.json says never collide ("ignoreLayerCollisions"), as read
    // by the last LoadBuildList.
    const std::vector<std::pair<int, int>>& IgnoredLayerPairs() const { return _ignoredLayerPairs; }
    // A builder for the scene manager that reads scenes/<file> and logs what is wrong with it.
    SceneBuilder SceneBuilderFor(const std::string& file);
    // Reads scenes/<file> into a scene that is not live yet. False, with errors, when the file
    // is broken; the scene then holds a partial tree and should be thrown away.
    bool BuildScene(const std::string& file, Scene& scene, ContentErrors& errors);
    // The files, as "prefabs/Tree.json", of scenes/<file> and of everything it uses (the prefabs,
    // assets and other content its last build named, and what those name in turn) that changed
    // on disk since they were read: saved again, added or removed.
    std::vector<std::string> ChangedFiles(const std::string& sceneFile) const;
    // Forgets what was read of these files and of every file that uses them, so that the next
    // build reads them anew. Objects already built keep what they were given: the old prefabs,
    // assets and parsed files stay alive for the rest of the run.
    void Forget(const std::vector<std::string>& files);

    // The configuration asset of assets/<file>, or nullptr with the reasons added to errors.
    ConfigAsset* Asset(const std::string& file, ContentErrors& errors);
    template <typename T>
    T* Asset(const std::string& file, ContentErrors& errors) {
        return dynamic_cast<T*>(Asset(file, errors));
    }
    // The prefab of prefabs/<file>, or an empty reference with the reasons added to errors.
    PrefabRef Prefab(const std::string& file, ContentErrors& errors);
    // The parsed file <folder>/<file> of a registered kind, or nullptr with the reasons added.
    const void* Kind(std::type_index type, const std::string& file, ContentErrors& errors);
    template <typename T>
    const T* Kind(const std::string& file, ContentErrors& errors) {
        return static_cast<const T*>(Kind(typeid(T), file, errors));
    }

    // Lookups for readers of other files: nullptr with problem set to what is wrong, to be
    // reported where the name stands; problems inside the named file are added to errors.
    ConfigAsset* FindAsset(const std::string& file, std::string& problem, ContentErrors& errors);
    // complete: the caller needs the prefab's whole tree now (to copy it or to pick one of its
    // components), so a prefab still being read is a cycle. Otherwise its root is handed out at
    // once, and whatever holds it fails along with the prefab if the prefab turns out broken.
    const GameObject* FindPrefab(const std::string& file, bool complete, std::string& problem,
                                 ContentErrors& errors);
    const void* FindKind(std::type_index type, const std::string& file, std::string& problem,
                         ContentErrors& errors);

private:
    enum class State { Loading, Loaded, Failed };
    struct EntryBase {
        State state = State::Loading;
        // The file's own problems, given again to every later load that names it.
        std::vector<std::string> errors;
    };
    template <typename T>
    struct Entry : EntryBase {
        T value{};
    };

    void LoadAsset(const std::string& file, Entry<ConfigAsset*>& entry, ContentErrors& errors);
    void LoadPrefab(const std::string& file, Entry<const GameObject*>& entry, ContentErrors& errors);
    // The file being read (scene, prefab or asset) names another one (as "assets/X.json").
    void NoteUse(const std::string& used);
    // Keeps the modification time of a file as it is about to be read.
    void NoteRead(const std::string& file);

    std::filesystem::path _dir;
    // Scenes that never run: one holds an object per asset, the other the prefab templates.
    std::unique_ptr<Scene> _assetStore;
    std::unique_ptr<Scene> _prefabStore;
    std::map<std::string, Entry<ConfigAsset*>> _assets;
    std::map<std::string, Entry<const GameObject*>> _prefabs;
    std::map<std::string, Entry<std::shared_ptr<const void>>> _kinds;
    // Files being read, outermost first ("prefabs/Tree.json"), to tell a cycle of prefabs.
    std::vector<std::pair<std::string, EntryBase*>> _loading;
    // Files read while a prefab was being read that hold a reference to it, by the prefab's
    // file: they fail with it.
    std::map<std::string, std::vector<EntryBase*>> _dependents;
    std::vector<std::string> _buildFiles;
    std::vector<std::pair<int, int>> _ignoredLayerPairs;
    bool _strictLimits = false;
    ContentErrors _limitProblems;
    // Modification times of the files read, by content path ("scenes/Level1.json"); none for a
    // file that could not be looked at.
    std::map<std::string, std::optional<std::filesystem::file_time_type>> _readTimes;
    // The content files each read file named, by content path.
    std::map<std::string, std::set<std::string>> _uses;
    // The scene being built, as a content path, while BuildScene reads it.
    std::string _buildingScene;
    // Forgotten prefabs and assets live on in their stores; forgotten parsed files live here.
    std::vector<std::shared_ptr<const void>> _forgottenKinds;
};

// Sets a world up to read the content folder: adds its ContentLibrary and sets the scene manager's
// build list from build.json. False, with the problems logged, when the list is broken. A world
// that plays the content takes the rest of build.json with PlayContent (engine/ContentSetup.h).
bool UseContent(World& world, const std::filesystem::path& contentDir);

}  // namespace isles
