#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace isles {

class ContentErrors;
class GameObject;
class Scene;

// A check of what the engine cannot judge alone, such as how the game's components belong
// together; the game hands its checks to ValidateContent.
class SceneCheck {
public:
    virtual ~SceneCheck() = default;
    // Called once for each scene file, with the scene built but not live.
    virtual void Check(const std::string& file, const Scene& scene, ContentErrors& errors) = 0;
    // Called after every scene, for problems between scenes.
    virtual void Finish(ContentErrors& errors) { (void)errors; }
};

struct ContentReport {
    // One line per problem ("file: JSON path: what is wrong"), none when all is well.
    std::vector<std::string> problems;
    // How many files were read.
    int files = 0;
};

// Checks every file of a content folder: build.json, scenes/, prefabs/, assets/ and the folders
// of registered kinds (AssetKinds). In every scene, siblings must have different names (paths and
// saved keys are made of names), and each of checks runs. The component classes the files name
// must be registered first.
ContentReport ValidateContent(const std::filesystem::path& contentDir,
                              std::span<SceneCheck* const> checks = {});

// How error lines name an object of a built scene: its index and name at each level from the root,
// as in `objects[2] "Island".children[0] "Tree 3"`. Indexes count the objects as built, a prefab
// instance's own children before those its scene entry adds.
std::string ObjectPath(const GameObject& object);

}  // namespace isles
