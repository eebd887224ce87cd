#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"

namespace isles {

// One thing wrong with a file, reported as one line: "file: path: message". The path is a JSON
// path in the file's own terms (objects[2].children[0].fields._speed, see JsonPath.h); the file
// or the path is left out when empty (a whole-file problem has no path).
struct Problem {
    enum class Kind {
        // The file was read but what it holds is wrong: a bad value, broken JSON, a damaged database.
        Invalid,
        // The file could not be reached at all: missing, no access, locked.
        Unreachable,
    };

    std::string file;
    std::string path;
    std::string message;
    Kind kind = Kind::Invalid;

    std::string Line() const {
        std::string line;
        for (const std::string* part : {&file, &path, &message}) {
            if (part->empty()) {
                continue;
            }
            line += line.empty() ? "" : ": ";
            line += *part;
        }
        return line;
    }
};

// The lines of some problems, in order.
inline std::vector<std::string> ProblemLines(const std::vector<Problem>& problems) {
    std::vector<std::string> lines;
    lines.reserve(problems.size());
    for (const Problem& problem : problems) {
        lines.push_back(problem.Line());
    }
    return lines;
}

// What loading or parsing gave: a value, or the problems that kept it from being made (at least
// one). Readers that go on after a fault report every problem they found, in file order.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}
    Result(Problem problem) { _problems.push_back(std::move(problem)); }
    // A failure; problems must not be empty.
    Result(std::vector<Problem> problems) : _problems(std::move(problems)) {
        ISLES_ASSERT(!_problems.empty(), "a failed result needs at least one problem");
    }

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }

    T& Value() & {
        ISLES_ASSERT(Ok(), "check Ok() before taking the value");
        return *_value;
    }
    const T& Value() const& {
        ISLES_ASSERT(Ok(), "check Ok() before taking the value");
        return *_value;
    }
    T&& Value() && {
        ISLES_ASSERT(Ok(), "check Ok() before taking the value");
        return std::move(*_value);
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    const std::vector<Problem>& Problems() const { return _problems; }
    std::vector<std::string> Lines() const { return ProblemLines(_problems); }
    // Every problem's line, one per line, for a log or an exception message.
    std::string Message() const {
        std::string text;
        for (const Problem& problem : _problems) {
            text += text.empty() ? "" : "\n";
            text += problem.Line();
        }
        return text;
    }

private:
    std::optional<T> _value;
    std::vector<Problem> _problems;
};

// The result of a step that makes no value: done, or the problems.
struct Done {};
using Status = Result<Done>;

}  // namespace isles
