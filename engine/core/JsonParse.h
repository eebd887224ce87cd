#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace isles {

// Parses JSON text. On any failure gives nullopt and sets error to what is wrong and where, without
// the library's tag: the line and column of a syntax error, or the path of a value the library
// cannot hold, such as a number out of range ("number overflow parsing '1e400' at events[0].t").
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

}  // namespace isles
