#pragma once

#include <string>

namespace isles {

// An ImGui text box editing a std::string in place, growing it as the user types. True when the
// text changed this frame.
bool TextField(const char* label, std::string& text);

}  // namespace isles
