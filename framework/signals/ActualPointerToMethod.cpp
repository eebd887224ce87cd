#include "framework/signals/ActualPointerToMethod.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "framework/signals/SignalName.h"

namespace isles {

ActualPointerToMethod::ActualPointerToMethod(Component& object, const HandlerInfo& info)
    : _call(info.invoke),
      _obj(&object),
      _life(info.invoke ? object.LifeToken() : std::weak_ptr<const void>()),
      _handler(&info),
      _identity(ObjectIdentity(&object)),
      _info(info.identity.bytes) {}

const std::shared_ptr<const void>& ActualPointerToMethod::AlwaysAlive() {
    // Never destroyed, so that it holds through the end of the process. It owns nothing: the
    // pointer only has to be non-null.
    static const std::shared_ptr<const void>* token =
        new std::shared_ptr<const void>(&token, [](const void*) {});
    return *token;
}

void ActualPointerToMethod::ReportFailure(const HandlerInfo& handler) {
    std::string owner = ShortTypeName(handler.identity.owner);
    std::string record = ShortTypeName(handler.parameterType);
    std::string name = handler.name.empty()
                           ? "a handler of " + owner + " for " + record + " subscribed from code"
                           : owner + "." + handler.name + "(" + record + ")";
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("Signal handler {} failed: {}", name, error.what());
    } catch (...) {
        Log::Error("Signal handler {} failed with an unknown error", name);
    }
}

}  // namespace isles
