#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace isles {

// Problems found while reading content files, one line each: "file: JSON path: what is wrong",
// the file relative to the content folder ("scenes/Level1.json") and the path in the file's own
// terms ("objects[0].components[1].fields._speed").
class ContentErrors {
public:
    // Adds a problem; an empty path leaves it out.
    void Add(std::string_view file, std::string_view path, std::string_view message);
    // Adds problems another reader found, each under its own file.
    void Add(const std::vector<Problem>& problems);
    // Adds complete lines (a broken file's own problems, given again), leaving out lines already here.
    void Append(const std::vector<std::string>& lines);

    bool Empty() const { return _lines.empty(); }
    std::size_t Count() const { return _lines.size(); }
    const std::vector<std::string>& Lines() const { return _lines; }
    // The lines added since Count() returned mark.
    std::vector<std::string> Since(std::size_t mark) const;
    // Logs every line as an error.
    void LogAll() const;

private:
    std::vector<std::string> _lines;
};

}  // namespace isles
