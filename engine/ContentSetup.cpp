#include "engine/ContentSetup.h"

#include "engine/assets/ContentLibrary.h"
#include "engine/physics/PhysicsWorld.h"

namespace isles {

bool PlayContent(World& world, const std::filesystem::path& contentDir) {
    if (!UseContent(world, contentDir)) {
        return false;
    }
    const auto& ignored = world.GetSystem<ContentLibrary>()->IgnoredLayerPairs();
    if (!ignored.empty()) {
        PhysicsWorld& physics = PhysicsWorld::Of(world);
        for (auto [a, b] : ignored) {
            physics.IgnoreLayerCollision(a, b);
        }
    }
    return true;
}

}  // namespace isles
