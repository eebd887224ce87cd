#pragma once

#include "engine/core/ClassInfo.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/ContentErrors.h"

namespace isles {

// Reads and parses a JSON file. A missing or unreadable file or broken JSON adds an error under
// the file's display name and gives nothing; nothing is thrown.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, const std::string& displayName,
                                           ContentErrors& errors);

// What is wrong with a file name a content file gives for another file ("Tree.json",
// "islands/Forest.json"), or an empty string. Names stay inside their folder: no absolute paths,
// no "..".
std::string CheckContentName(const std::string& name);

// The .json files below a folder, as names relative to it with '/' separators, sorted.
std::vector<std::string> ListJsonFiles(const std::filesystem::path& folder);

// Checks that every key of a JSON object is one of the allowed ones; adds an error for each other.
void CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
               const std::string& file, const std::string& path, ContentErrors& errors);

}  // namespace isles
