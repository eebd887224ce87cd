#include "engine/assets/ContentErrors.h"

#include <algorithm>

#include "engine/core/FieldReadContext.h"
#include "engine/core/Log.h"

namespace isles {

void ContentErrors::Add(std::string_view file, std::string_view path, std::string_view message) {
    std::string line(file);
    line += ": ";
    line += JoinFieldError(path, message);
    _lines.push_back(std::move(line));
}

void ContentErrors::Add(const std::vector<Problem>& problems) {
    for (const Problem& problem : problems) {
        Add(problem.file, problem.path, problem.message);
    }
}

void ContentErrors::Append(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (std::find(_lines.begin(), _lines.end(), line) == _lines.end()) {
            _lines.push_back(line);
        }
    }
}

std::vector<std::string> ContentErrors::Since(std::size_t mark) const {
    if (mark >= _lines.size()) {
        return {};
    }
    return {_lines.begin() + static_cast<std::ptrdiff_t>(mark), _lines.end()};
}

void ContentErrors::LogAll() const {
    for (const std::string& line : _lines) {
        Log::Error(line);
    }
}

}  // namespace isles
