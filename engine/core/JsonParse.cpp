#include "engine/core/JsonParse.h"

#include <fmt/format.h>

#include <cstddef>
#include <vector>

namespace isles {

namespace {

// Follows the parser through the text so that a failure can be placed: one step per open
// object or array, holding its current key or element index.
class PathTracker {
public:
    bool Follow(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
                _steps.push_back({false, 0, {}});
                break;
            case Event::array_start:
                _steps.push_back({true, 0, {}});
                break;
            case Event::key:
                _steps.back().key = parsed.get<std::string>();
                break;
            case Event::object_end:
            case Event::array_end:
                _steps.pop_back();
                NextElement();
                break;
            case Event::value:
                NextElement();
                break;
        }
        return true;
    }

    // Where the parser is: "events[0].t", or empty at the top.
    std::string Path() const {
        std::string path;
        for (const Step& step : _steps) {
            if (step.array) {
                path += fmt::format("[{}]", step.index);
            } else if (!step.key.empty() || !path.empty()) {
                path += path.empty() ? step.key : "." + step.key;
            }
        }
        return path;
    }

private:
    struct Step {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };

    void NextElement() {
        if (!_steps.empty() && _steps.back().array) {
            ++_steps.back().index;
        }
    }

    std::vector<Step> _steps;
};

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string Untagged(const nlohmann::json::exception& failure) {
    std::string message = failure.what();
    if (auto tagEnd = message.find("] ");
        message.starts_with("[json.exception") && tagEnd != std::string::npos) {
        message = message.substr(tagEnd + 2);
    }
    return message;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
    PathTracker tracker;
    try {
        return nlohmann::json::parse(
            text, [&tracker](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return tracker.Follow(event, parsed);
            });
    } catch (const nlohmann::json::parse_error& failure) {
        // Its message already says where, by line and column.
        error = Untagged(failure);
    } catch (const nlohmann::json::exception& failure) {
        std::string path = tracker.Path();
        error = path.empty() ? Untagged(failure) : fmt::format("{} at {}", Untagged(failure), path);
    }
    return std::nullopt;
}

}  // namespace isles
