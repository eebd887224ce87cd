#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace isles {

// The name SDL gives the key called name, matched without regard to case ("k" and "K" give
// "K", "space" gives "Space"); nullopt for a name SDL does not know.
std::optional<std::string> CanonicalKeyName(std::string_view name);

}  // namespace isles
