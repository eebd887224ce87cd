#include "engine/platform/PlatformCalls.h"

#include "engine/platform/EventLog.h"

namespace isles {

namespace {
std::vector<PlatformCall>& Calls() {
    static std::vector<PlatformCall> calls;
    return calls;
}
}  // namespace

void PlatformCalls::Record(const std::string& kind, const std::string& name, nlohmann::json fields) {
    if (fields.is_null()) {
        fields = nlohmann::json::object();
    }
    EventLog::Write(kind, name, fields);
    Calls().push_back({kind, name, std::move(fields)});
}

const std::vector<PlatformCall>& PlatformCalls::All() {
    return Calls();
}

std::vector<PlatformCall> PlatformCalls::OfKind(const std::string& kind) {
    std::vector<PlatformCall> found;
    for (const PlatformCall& call : Calls()) {
        if (call.kind == kind) {
            found.push_back(call);
        }
    }
    return found;
}

void PlatformCalls::Clear() {
    Calls().clear();
}

}  // namespace isles
