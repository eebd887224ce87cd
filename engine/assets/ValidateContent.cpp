#include "engine/assets/ValidateContent.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/core/Scene.h"

namespace isles {

std::vector<std::string> ValidateContent(const std::filesystem::path& contentDir) {
    std::error_code error;
    if (!std::filesystem::is_directory(contentDir, error)) {
        return {contentDir.string() + ": no such content folder"};
    }
    World world;
    auto* library = world.AddSystem(std::make_unique<ContentLibrary>(world, contentDir));
    library->SetStrictLimits(true);
    ContentErrors errors;
    library->LoadBuildList(errors);
    for (const std::string& file : ListJsonFiles(contentDir / "scenes")) {
        // Each scene is built aside, as the scene manager would, and thrown away.
        Scene scene(world, std::filesystem::path(file).stem().string(), -1, false);
        library->BuildScene(file, scene, errors);
    }
    for (const std::string& file : ListJsonFiles(contentDir / "prefabs")) {
        library->Prefab(file, errors);
    }
    for (const std::string& file : ListJsonFiles(contentDir / "assets")) {
        library->Asset(file, errors);
    }
    for (const AssetKinds::Kind& kind : AssetKinds::All()) {
        for (const std::string& file : ListJsonFiles(contentDir / kind.folder)) {
            library->Kind(kind.type, file, errors);
        }
    }
    // A broken prefab or asset is reported with every file that names it; each line once.
    ContentErrors unique;
    unique.Append(errors.Lines());
    unique.Append(library->LimitProblems().Lines());
    return unique.Lines();
}

}  // namespace isles
