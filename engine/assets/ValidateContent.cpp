/*
 * Loads the files of a content folder through one ContentLibrary in a private World and gathers
 * the problems into a single report. ValidateContent takes the build list first, then scenes,
 * prefabs, assets and the registered kinds, all adding to the same error list. Scenes alone get
 * extra checks once built: CheckSiblingNames walks the tree, then the caller's SceneCheck objects
 * run. ObjectPath supplies the names that the sibling errors use, climbing from the object to its
 * root.
 */
#include "engine/assets/ValidateContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentErrors.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/core/JsonPath.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace isles {

namespace {

// Dumping the name as JSON quotes and escapes it, so a quote or line break in a name cannot split
// the error line.
std::string Named(std::string path, const GameObject& object) {
    return path + " " + nlohmann::json(object.Name()).dump();
}

// Two siblings of one name make every path through them and every key saved under their names
// ambiguous: the second is never found by path, and both read and write the same saved values.
void CheckSiblingNames(const std::string& file, const std::vector<Transform*>& siblings,
                       ContentErrors& errors) {
    std::map<std::string, const Transform*> seen;
    for (const Transform* sibling : siblings) {
        const GameObject& object = *sibling->GetGameObject();
        // emplace keeps the first entry, so with three siblings named "Tree" the second and the
        // third are each reported against the first.
        auto [first, added] = seen.emplace(object.Name(), sibling);
        if (!added) {
            errors.Add(file, ObjectPath(object),
                       "has the same name as its sibling " + ObjectPath(*first->second->GetGameObject()) +
                           "; paths and saved progress cannot tell them apart");
        }
        // The recursive call has its own map, so the same name under different parents is
        // accepted.
        CheckSiblingNames(file, sibling->Children(), errors);
    }
}

}  // namespace

std::string ObjectPath(const GameObject& object) {
    const Transform* transform = object.GetTransform();
    const Transform* parent = transform->Parent();
    const std::vector<Transform*>& siblings = parent ? parent->Children() : object.GetScene()->Roots();
    auto index =
        static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), transform) - siblings.begin());
    std::string path = parent ? JsonPathIndex(ObjectPath(*parent->GetGameObject()) + ".children", index)
                              : JsonPathIndex("objects", index);
    return Named(std::move(path), object);
}

ContentReport ValidateContent(const std::filesystem::path& contentDir, std::span<SceneCheck* const> checks) {
    std::error_code error;
    if (!std::filesystem::is_directory(contentDir, error)) {
        return {{contentDir.string() + ": no such content folder"}, 0};
    }
    World world;
    auto* library = world.AddSystem(std::make_unique<ContentLibrary>(world, contentDir));
    library->SetStrictLimits(true);
    ContentErrors errors;
    library->LoadBuildList(errors);
    // Starts at 1 for the build list. Files are counted before they load, so broken ones are
    // included: two scenes, three prefabs and nothing else give 6.
    int files = 1;
    for (const std::string& file : ListJsonFiles(contentDir / "scenes")) {
        // Each scene is built aside, as the scene manager would, and thrown away.
        Scene scene(world, std::filesystem::path(file).stem().string(), -1, false);
        ++files;
        if (library->BuildScene(file, scene, errors)) {
            const std::string display = "scenes/" + file;
            CheckSiblingNames(display, scene.Roots(), errors);
            for (SceneCheck* check : checks) {
                check->Check(display, scene, errors);
            }
        }
    }
    // Each Scene was destroyed at the end of its loop pass, so Finish can use only what a check
    // copied out, not pointers into a scene.
    for (SceneCheck* check : checks) {
        check->Finish(errors);
    }
    for (const std::string& file : ListJsonFiles(contentDir / "prefabs")) {
        ++files;
        library->Prefab(file, errors);
    }
    for (const std::string& file : ListJsonFiles(contentDir / "assets")) {
        ++files;
        library->Asset(file, errors);
    }
    for (const AssetKinds::Kind& kind : AssetKinds::All()) {
        for (const std::string& file : ListJsonFiles(contentDir / kind.folder)) {
            ++files;
            library->Kind(kind.type, file, errors);
        }
    }
    // A broken prefab or asset is reported with every file that names it; each line once.
    ContentErrors unique;
    unique.Append(errors.Lines());
    unique.Append(library->LimitProblems().Lines());
    return {unique.Lines(), files};
}

}  // namespace isles
