#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace isles {

// Declares `isles save-dump FILE`.
CLI::App* AddSaveDumpCommand(CLI::App& app, std::string& file);

// Prints the typed save store's file as one JSON object of its seven tables.
int RunSaveDump(const std::string& file);

}  // namespace isles
