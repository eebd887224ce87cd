#pragma once

#include <filesystem>

namespace isles {

class World;

// Sets a world up to play a content folder: UseContent (the library and the build list), then
// the settings of build.json that other modules take, such as the layers whose colliders never
// meet. False, with the problems logged, when the build list is broken.
bool PlayContent(World& world, const std::filesystem::path& contentDir);

}  // namespace isles
