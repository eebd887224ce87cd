#include "engine/assets/ContentLibrary.h"

#include <algorithm>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/TreeReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace isles {

namespace {

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// "ignoreLayerCollisions": [[a, b], ...], each a pair of layers 0-31 whose colliders never meet.
std::vector<std::pair<int, int>> ReadIgnoredLayerPairs(const nlohmann::json& document,
                                                       const std::string& display, ContentErrors& errors) {
    std::vector<std::pair<int, int>> pairs;
    auto list = document.find("ignoreLayerCollisions");
    if (list == document.end()) {
        return pairs;
    }
    if (!list->is_array()) {
        errors.Add(display, "ignoreLayerCollisions", "expected a list of layer pairs such as [10, 11]");
        return pairs;
    }
    auto isLayer = [](const nlohmann::json& value) {
        return value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() < 32;
    };
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& pair = (*list)[i];
        if (!pair.is_array() || pair.size() != 2 || !isLayer(pair[0]) || !isLayer(pair[1])) {
            errors.Add(display, "ignoreLayerCollisions[" + std::to_string(i) + "]",
                       "expected a pair of layers, each 0-31");
            continue;
        }
        pairs.emplace_back(pair[0].get<int>(), pair[1].get<int>());
    }
    return pairs;
}

}  // namespace

ContentLibrary::ContentLibrary(World& world, std::filesystem::path contentDir)
    : _dir(std::move(contentDir)),
      _assetStore(std::make_unique<Scene>(world, "Asset store", -1, false)),
      _prefabStore(std::make_unique<Scene>(world, "Prefab store", -1, false)) {}

ContentLibrary::~ContentLibrary() = default;

std::vector<SceneEntry> ContentLibrary::LoadBuildList(ContentErrors& errors) {
    const std::string display = "build.json";
    _buildFiles.clear();
    _ignoredLayerPairs.clear();
    std::vector<SceneEntry> entries;
    std::optional<nlohmann::json> document = ReadJsonFile(_dir / display, display, errors);
    if (!document) {
        return entries;
    }
    if (!document->is_object()) {
        errors.Add(display, "", "expected an object with \"scenes\"");
        return entries;
    }
    CheckKeys(*document, {"scenes", "ignoreLayerCollisions"}, display, "", errors);
    _ignoredLayerPairs = ReadIgnoredLayerPairs(*document, display, errors);
    auto scenes = document->find("scenes");
    if (scenes == document->end() || !scenes->is_array() || scenes->empty()) {
        errors.Add(display, "scenes", "expected a list of scene files, the boot scene first");
        return entries;
    }
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        std::string path = "scenes[" + std::to_string(i) + "]";
        const nlohmann::json& item = (*scenes)[i];
        if (!item.is_string()) {
            errors.Add(display, path, "expected the file name of a scene");
            continue;
        }
        std::string file = item.get<std::string>();
        if (std::string problem = CheckContentName(file); !problem.empty()) {
            errors.Add(display, path, problem);
            continue;
        }
        if (!IsFile(_dir / "scenes" / file)) {
            errors.Add(display, path, "no scene file 'scenes/" + file + "'");
        }
        entries.push_back(SceneEntry{std::filesystem::path(file).stem().string(), SceneBuilderFor(file)});
        _buildFiles.push_back(file);
    }
    return entries;
}

void ContentLibrary::NoteLimitProblem(const std::string& file, const std::string& path,
                                      const std::string& problem, const nlohmann::json& used) {
    if (_strictLimits) {
        _limitProblems.Add(file, path, problem);
    } else {
        Log::Warning("{}: {}: {}; {} is used instead", file, path, problem, used.dump());
    }
}

std::optional<SceneEntry> ContentLibrary::ListScene(const std::string& file, ContentErrors& errors) {
    if (std::string problem = CheckContentName(file); !problem.empty()) {
        errors.Add(file, "", problem);
        return std::nullopt;
    }
    if (!IsFile(_dir / "scenes" / file)) {
        errors.Add("scenes/" + file, "", "no such scene file in " + _dir.string());
        return std::nullopt;
    }
    _buildFiles.push_back(file);
    return SceneEntry{std::filesystem::path(file).stem().string(), SceneBuilderFor(file)};
}

std::string ContentLibrary::BuildFile(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildFiles.size())) {
        return {};
    }
    return _buildFiles[static_cast<std::size_t>(buildIndex)];
}

SceneBuilder ContentLibrary::SceneBuilderFor(const std::string& file) {
    return [this, file](Scene& scene) {
        ContentErrors errors;
        bool built = BuildScene(file, scene, errors);
        errors.LogAll();
        return built;
    };
}

bool ContentLibrary::BuildScene(const std::string& file, Scene& scene, ContentErrors& errors) {
    std::size_t mark = errors.Count();
    std::string display = "scenes/" + file;
    if (std::string problem = CheckContentName(file); !problem.empty()) {
        errors.Add(display, "", problem);
        return false;
    }
    _buildingScene = display;
    _uses[display].clear();
    NoteRead(display);
    try {
        std::optional<nlohmann::json> document = ReadJsonFile(_dir / "scenes" / file, display, errors);
        if (document && !document->is_object()) {
            errors.Add(display, "", "expected an object with \"objects\"");
        } else if (document) {
            CheckKeys(*document, {"objects"}, display, "", errors);
            auto objects = document->find("objects");
            if (objects == document->end()) {
                errors.Add(display, "", "a scene needs \"objects\", the list of its root objects");
            } else {
                TreeReader reader(*this, scene, display, errors);
                reader.ReadRoots(*objects, "objects");
                reader.ResolveReferences();
            }
        }
    } catch (const std::exception& unexpected) {
        errors.Add(display, "", std::string("the file could not be read: ") + unexpected.what());
    }
    _buildingScene.clear();
    return errors.Count() == mark;
}

void ContentLibrary::NoteUse(const std::string& used) {
    const std::string& user = _loading.empty() ? _buildingScene : _loading.back().first;
    if (!user.empty()) {
        _uses[user].insert(used);
    }
}

void ContentLibrary::NoteRead(const std::string& file) {
    // The time is taken before reading, so that a change made while the file is read counts as a
    // later change.
    std::error_code error;
    auto time = std::filesystem::last_write_time(_dir / file, error);
    _readTimes[file] = error ? std::nullopt : std::optional(time);
}

std::vector<std::string> ContentLibrary::ChangedFiles(const std::string& sceneFile) const {
    const std::string scene = "scenes/" + sceneFile;
    if (!_readTimes.contains(scene)) {
        return {};
    }
    std::set<std::string> changed;
    std::set<std::string> seen;
    std::vector<std::string> todo{scene};
    while (!todo.empty()) {
        std::string file = std::move(todo.back());
        todo.pop_back();
        if (!seen.insert(file).second) {
            continue;
        }
        // A file that was missing when it was named counts as changed once it is there.
        std::error_code error;
        auto now = std::filesystem::last_write_time(_dir / file, error);
        std::optional<std::filesystem::file_time_type> current = error ? std::nullopt : std::optional(now);
        auto read = _readTimes.find(file);
        if (current != (read == _readTimes.end() ? std::nullopt : read->second)) {
            changed.insert(file);
        }
        if (auto uses = _uses.find(file); uses != _uses.end()) {
            todo.insert(todo.end(), uses->second.begin(), uses->second.end());
        }
    }
    return {changed.begin(), changed.end()};
}

void ContentLibrary::Forget(const std::vector<std::string>& files) {
    // A prefab or asset that names a forgotten file holds what that file was, so it goes too.
    std::set<std::string> forget(files.begin(), files.end());
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [user, used] : _uses) {
            if (!forget.contains(user) && std::any_of(used.begin(), used.end(), [&](const std::string& file) {
                    return forget.contains(file);
                })) {
                forget.insert(user);
                grew = true;
            }
        }
    }
    for (const std::string& file : forget) {
        std::size_t slash = file.find('/');
        std::string folder = file.substr(0, slash);
        std::string name = file.substr(slash + 1);
        if (folder == "prefabs") {
            _prefabs.erase(name);
        } else if (folder == "assets") {
            _assets.erase(name);
        } else if (auto kind = _kinds.find(file); kind != _kinds.end()) {
            _forgottenKinds.push_back(std::move(kind->second.value));
            _kinds.erase(kind);
        }
    }
}

ConfigAsset* ContentLibrary::Asset(const std::string& file, ContentErrors& errors) {
    std::string problem;
    ConfigAsset* asset = FindAsset(file, problem, errors);
    // A file that failed to load has given its own problems already.
    if (!asset && !_assets.contains(file)) {
        errors.Add("assets/" + file, "", problem);
    }
    return asset;
}

PrefabRef ContentLibrary::Prefab(const std::string& file, ContentErrors& errors) {
    std::string problem;
    const GameObject* root = FindPrefab(file, true, problem, errors);
    if (!root && !_prefabs.contains(file)) {
        errors.Add("prefabs/" + file, "", problem);
    }
    return root ? PrefabRef(root, file) : PrefabRef();
}

const void* ContentLibrary::Kind(std::type_index type, const std::string& file, ContentErrors& errors) {
    std::string problem;
    const void* parsed = FindKind(type, file, problem, errors);
    const AssetKinds::Kind* kind = AssetKinds::ForType(type);
    std::string display = (kind ? kind->folder + "/" : std::string()) + file;
    if (!parsed && !_kinds.contains(display)) {
        errors.Add(display, "", problem);
    }
    return parsed;
}

ConfigAsset* ContentLibrary::FindAsset(const std::string& file, std::string& problem, ContentErrors& errors) {
    problem = CheckContentName(file);
    if (!problem.empty()) {
        return nullptr;
    }
    NoteUse("assets/" + file);
    auto [found, added] = _assets.try_emplace(file);
    Entry<ConfigAsset*>& entry = found->second;
    if (added) {
        if (!IsFile(_dir / "assets" / file)) {
            _assets.erase(found);
            problem = "no asset file 'assets/" + file + "'";
            return nullptr;
        }
        LoadAsset(file, entry, errors);
    } else if (entry.state == State::Failed) {
        errors.Append(entry.errors);
    }
    if (entry.state == State::Failed) {
        problem = "asset '" + file + "' could not be loaded";
        return nullptr;
    }
    // An asset still loading is one that names itself through others: its object exists already.
    return entry.value;
}

void ContentLibrary::LoadAsset(const std::string& file, Entry<ConfigAsset*>& entry, ContentErrors& errors) {
    std::size_t mark = errors.Count();
    std::string display = "assets/" + file;
    _uses[display].clear();
    NoteRead(display);
    _loading.emplace_back(display, &entry);
    std::optional<nlohmann::json> document = ReadJsonFile(_dir / "assets" / file, display, errors);
    if (document && !document->is_object()) {
        errors.Add(display, "", "expected an object with \"class\" and \"fields\"");
    } else if (document) {
        CheckKeys(*document, {"class", "fields"}, display, "", errors);
        auto className = document->find("class");
        const ClassInfoBase* info = nullptr;
        if (className == document->end() || !className->is_string()) {
            errors.Add(display, "class", "expected the name of a configuration asset class");
        } else if (info = ClassRegistry::FindByName(className->get<std::string>()); !info) {
            errors.Add(display, "class", "unknown class '" + className->get<std::string>() + "'");
        } else if (!info->IsA(ClassRegistry::Of<ConfigAsset>())) {
            errors.Add(display, "class", "class '" + info->Name() + "' is not a configuration asset");
            info = nullptr;
        }
        if (info) {
            GameObject* holder = _assetStore->CreateObject(file);
            auto* asset = dynamic_cast<ConfigAsset*>(holder->AddComponent(*info));
            if (!asset) {
                errors.Add(display, "class", "class '" + info->Name() + "' cannot be created");
            } else {
                entry.value = asset;
                if (auto fields = document->find("fields"); fields != document->end()) {
                    TreeReader reader(*this, *_assetStore, display, errors, false);
                    reader.ReadFields(*asset, *fields, "fields");
                }
            }
        }
    }
    _loading.pop_back();
    entry.errors = errors.Since(mark);
    entry.state = entry.errors.empty() && entry.value ? State::Loaded : State::Failed;
}

const GameObject* ContentLibrary::FindPrefab(const std::string& file, bool complete, std::string& problem,
                                             ContentErrors& errors) {
    problem = CheckContentName(file);
    if (!problem.empty()) {
        return nullptr;
    }
    const std::string key = "prefabs/" + file;
    NoteUse(key);
    auto loading =
        std::find_if(_loading.begin(), _loading.end(), [&](const auto& item) { return item.first == key; });
    if (loading != _loading.end()) {
        const GameObject* root = static_cast<Entry<const GameObject*>*>(loading->second)->value;
        if (!complete && root) {
            for (auto it = std::next(loading); it != _loading.end(); ++it) {
                _dependents[key].push_back(it->second);
            }
            return root;
        }
        problem = "prefab reference cycle: ";
        for (auto it = loading; it != _loading.end(); ++it) {
            problem += it->first + " -> ";
        }
        problem += key;
        return nullptr;
    }
    auto [found, added] = _prefabs.try_emplace(file);
    Entry<const GameObject*>& entry = found->second;
    if (added) {
        if (!IsFile(_dir / "prefabs" / file)) {
            _prefabs.erase(found);
            problem = "no prefab file 'prefabs/" + file + "'";
            return nullptr;
        }
        LoadPrefab(file, entry, errors);
    } else if (entry.state == State::Failed) {
        errors.Append(entry.errors);
    }
    if (entry.state == State::Failed) {
        problem = "prefab '" + file + "' could not be loaded";
        return nullptr;
    }
    return entry.value;
}

void ContentLibrary::LoadPrefab(const std::string& file, Entry<const GameObject*>& entry,
                                ContentErrors& errors) {
    std::size_t mark = errors.Count();
    std::string display = "prefabs/" + file;
    _uses[display].clear();
    NoteRead(display);
    _loading.emplace_back(display, &entry);
    std::optional<nlohmann::json> document = ReadJsonFile(_dir / "prefabs" / file, display, errors);
    if (document && (!document->is_object() || !document->contains("root"))) {
        errors.Add(display, "", "expected an object with \"root\", the prefab's root object");
    } else if (document) {
        CheckKeys(*document, {"root"}, display, "", errors);
        TreeReader reader(*this, *_prefabStore, display, errors);
        // The root is known as soon as it exists, for references to the prefab from inside it.
        reader.OnRootCreated([&entry](GameObject& root) { entry.value = &root; });
        if (!reader.ReadObject((*document)["root"], "root", nullptr)) {
            entry.value = nullptr;
        }
        reader.ResolveReferences();
    }
    _loading.pop_back();
    entry.errors = errors.Since(mark);
    entry.state = entry.errors.empty() && entry.value ? State::Loaded : State::Failed;
    auto dependents = _dependents.extract(display);
    if (entry.state == State::Failed && !dependents.empty()) {
        for (EntryBase* dependent : dependents.mapped()) {
            dependent->state = State::Failed;
            dependent->errors.insert(dependent->errors.end(), entry.errors.begin(), entry.errors.end());
        }
    }
}

const void* ContentLibrary::FindKind(std::type_index type, const std::string& file, std::string& problem,
                                     ContentErrors& errors) {
    const AssetKinds::Kind* kind = AssetKinds::ForType(type);
    if (!kind) {
        problem = "no content kind is registered for " + ShortTypeName(type);
        return nullptr;
    }
    problem = CheckContentName(file);
    if (!problem.empty()) {
        return nullptr;
    }
    std::string display = kind->folder + "/" + file;
    NoteUse(display);
    auto [found, added] = _kinds.try_emplace(display);
    Entry<std::shared_ptr<const void>>& entry = found->second;
    if (added) {
        if (!IsFile(_dir / kind->folder / file)) {
            _kinds.erase(found);
            problem = "no file '" + display + "'";
            return nullptr;
        }
        std::size_t mark = errors.Count();
        NoteRead(display);
        if (std::optional<nlohmann::json> document =
                ReadJsonFile(_dir / kind->folder / file, display, errors)) {
            try {
                Result<std::shared_ptr<const void>> parsed = kind->parse(*document);
                if (parsed && *parsed) {
                    entry.value = std::move(parsed).Value();
                } else if (parsed) {
                    errors.Add(display, "", "the file could not be parsed");
                }
                for (const Problem& problem : parsed.Problems()) {
                    errors.Add(display, problem.path, problem.message);
                }
            } catch (const std::exception& failure) {
                errors.Add(display, "", std::string("the parser failed: ") + failure.what());
            }
        }
        entry.errors = errors.Since(mark);
        entry.state = entry.errors.empty() && entry.value ? State::Loaded : State::Failed;
    } else if (entry.state == State::Failed) {
        errors.Append(entry.errors);
    }
    if (entry.state == State::Failed) {
        problem = "'" + display + "' could not be loaded";
        return nullptr;
    }
    return entry.value.get();
}

bool UseContent(World& world, const std::filesystem::path& contentDir) {
    ContentLibrary* library = world.GetSystem<ContentLibrary>();
    if (library && library->ContentDir() != contentDir) {
        Log::Error("This world already plays the content folder {}; it cannot switch to {}.",
                   library->ContentDir().string(), contentDir.string());
        return false;
    }
    if (!library) {
        library = world.AddSystem(std::make_unique<ContentLibrary>(world, contentDir));
    }
    ContentErrors errors;
    std::vector<SceneEntry> entries = library->LoadBuildList(errors);
    if (!errors.Empty()) {
        errors.LogAll();
        return false;
    }
    world.Scenes().SetBuildList(std::move(entries));
    return true;
}

}  // namespace isles
