#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "game/GameClasses.h"
#include "game/presentation/models/GameModels.h"

namespace isles {
namespace {

// The gallery scene is where the models are looked at together; it must load and show every one.
TEST(ModelGalleryTest, TheGalleryLoadsAndShowsEveryModel) {
    LogCapture log;
    RegisterGameClasses();
    World world;
    // The game's content folder sits beside the tests' own data in the source tree.
    std::filesystem::path content =
        std::filesystem::path(ISLES_TEST_DATA_DIR).parent_path().parent_path() / "content";
    auto* library = world.AddSystem(std::make_unique<ContentLibrary>(world, content));
    Scene scene(world, "ModelGallery", -1, false);
    ContentErrors errors;
    ASSERT_TRUE(library->BuildScene("ModelGallery.json", scene, errors))
        << ::testing::PrintToString(errors.Lines());

    std::set<std::string> shown;
    scene.VisitHierarchy(true, [&](Component& component) {
        if (auto* filter = dynamic_cast<MeshFilter*>(&component); filter && filter->GetMesh()) {
            shown.insert(filter->GetMesh()->Name());
        }
        return true;
    });
    for (const GameModel& model : GameModelCatalog()) {
        EXPECT_EQ(shown.count(model.name), 1u) << model.name << " is missing from the gallery";
    }
}

}  // namespace
}  // namespace isles
