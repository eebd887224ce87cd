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
      _info(info.identity.bytes),
      _tracked(true),
      _life(object.LifeToken()),
      _identity(ObjectIdentity(&object)),
      _handler(&info) {}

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
