#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Result.h"

namespace isles {

// Reads a controller from its JSON document, reporting every fault found. fileName names the
// file in problems and gives the controller its name (the file's stem); paths are JSON paths
// such as "transitions[2].to".
Result<std::shared_ptr<const AnimatorController>> ParseAnimatorController(const nlohmann::json& json,
                                                                          const std::string& fileName);

// Reads and parses a controller file; a missing file or broken JSON is a problem too. fileName is
// how problems name the file (defaults to the path).
Result<std::shared_ptr<const AnimatorController>> LoadAnimatorControllerFile(
    const std::filesystem::path& path, const std::string& fileName = {});

}  // namespace isles
