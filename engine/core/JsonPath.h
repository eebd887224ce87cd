#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace isles {

// JSON paths as error lines show them: keys joined by dots, list items by index in brackets, and
// a key that is not a plain name in quotes: objects[2].children[0].fields._speed,
// overrides["Lid/Hinge"]. The empty path is the whole document.
inline std::string JsonPathKey(std::string_view parent, std::string_view key) {
    bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    std::string path(parent);
    if (!plain) {
        path += "[\"";
        path += key;
        path += "\"]";
        return path;
    }
    if (!path.empty()) {
        path += '.';
    }
    path += key;
    return path;
}

inline std::string JsonPathIndex(std::string_view parent, std::size_t index) {
    std::string path(parent);
    path += '[';
    path += std::to_string(index);
    path += ']';
    return path;
}

}  // namespace isles
