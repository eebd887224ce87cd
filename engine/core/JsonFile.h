#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace isles {

// Reads and parses a JSON file; problems name the file by displayName. A missing or unreadable
// file is unreachable, broken JSON is invalid (with its line and column); nothing is thrown.
Result<nlohmann::json> ReadJsonDocument(const std::filesystem::path& path, const std::string& displayName);

}  // namespace isles
