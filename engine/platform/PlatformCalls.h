#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace isles {

// One call the game made to an outside service (an analytics SDK, the haptics library).
struct PlatformCall {
    std::string kind;
    std::string name;
    nlohmann::json fields;
};

// Records every call to the platform's outside services: in memory for tests, and as a line of
// the events file when one is open. The stand-in SDKs and the haptics layer report through it.
class PlatformCalls {
public:
    static void Record(const std::string& kind, const std::string& name, nlohmann::json fields);
    // Calls recorded since the start or the last Clear, oldest first.
    static const std::vector<PlatformCall>& All();
    static std::vector<PlatformCall> OfKind(const std::string& kind);
    static void Clear();
};

}  // namespace isles
