#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>

namespace isles {

// Declares `isles validate [DIR]`.
CLI::App* AddValidateCommand(CLI::App& app, std::filesystem::path& contentDir);

// Checks every file of the content folder, printing one line per problem; 0 only when all is well.
int RunValidate(const std::filesystem::path& contentDir);

}  // namespace isles
