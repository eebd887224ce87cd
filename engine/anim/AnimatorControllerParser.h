#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace isles {

// What reading a controller file gave: the controller, or the faults found in it.
struct AnimatorControllerParseResult {
    // Set only when there are no errors.
    std::shared_ptr<const AnimatorController> controller;
    // Each names the file, the JSON path and the fault, such as
    // "anim/Player.json: /transitions/2/to: unknown state 'Atack'".
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};

// Reads a controller from its JSON document. fileName appears in the errors and gives the
// controller its name (the file's stem).
AnimatorControllerParseResult ParseAnimatorController(const nlohmann::json& json,
                                                      const std::string& fileName);

// Reads and parses a controller file; a missing file or broken JSON is reported as an error.
// fileName is how errors name the file (defaults to the path).
AnimatorControllerParseResult LoadAnimatorControllerFile(const std::filesystem::path& path,
                                                         const std::string& fileName = {});

}  // namespace isles
