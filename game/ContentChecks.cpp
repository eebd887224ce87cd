#include "game/ContentChecks.h"

#include <map>
#include <string>

#include "engine/assets/ContentErrors.h"
#include "engine/core/Scene.h"
#include "game/resources/DestroyableObject.h"
#include "game/resources/HouseArea.h"
#include "game/resources/RegionManager.h"

namespace isles {

namespace {

// A destroyable object gets its configuration and respawn point from the region above it; one
// outside every region breaks and never grows back.
class DestroyablesInRegions : public SceneCheck {
public:
    void Check(const std::string& file, const Scene& scene, ContentErrors& errors) override {
        for (DestroyableObject* destroyable : scene.FindObjectsOfType<DestroyableObject>(true)) {
            if (!destroyable->GetComponentInParent<RegionManager>(true)) {
                errors.Add(file, ObjectPath(*destroyable->GetGameObject()),
                           "is a destroyable object outside any region (no RegionManager above it)");
            }
        }
    }
};

// A house area's name tells it apart in saved progress and in analytics; two of one name, in one
// level or in two, read as one house.
class HouseNamesAcrossLevels : public SceneCheck {
public:
    void Check(const std::string& file, const Scene& scene, ContentErrors& errors) override {
        for (HouseArea* area : scene.FindObjectsOfType<HouseArea>(true)) {
            const std::string path = ObjectPath(*area->GetGameObject());
            auto [first, added] = _first.emplace(area->HouseName(), Place{file, path});
            if (added) {
                continue;
            }
            // Within one level the two would even save their house level under one key.
            const Place& other = first->second;
            errors.Add(file, path,
                       "a house area named '" + area->HouseName() + "' like the one at " +
                           (other.file == file ? other.path : other.file + ": " + other.path));
        }
    }

private:
    struct Place {
        std::string file;
        std::string path;
    };
    std::map<std::string, Place> _first;
};

}  // namespace

std::vector<std::unique_ptr<SceneCheck>> GameSceneChecks() {
    std::vector<std::unique_ptr<SceneCheck>> checks;
    checks.push_back(std::make_unique<DestroyablesInRegions>());
    checks.push_back(std::make_unique<HouseNamesAcrossLevels>());
    return checks;
}

}  // namespace isles
