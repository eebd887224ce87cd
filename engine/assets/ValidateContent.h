#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace isles {

// Checks every file of a content folder: build.json, scenes/, prefabs/, assets/ and the folders
// of registered kinds (AssetKinds). Returns one line per problem ("file: JSON path: what is
// wrong"), none when all is well. The component classes the files name must be registered first.
std::vector<std::string> ValidateContent(const std::filesystem::path& contentDir);

}  // namespace isles
