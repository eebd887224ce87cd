#include "framework/signals/ActualPointerToMethod.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "framework/signals/SignalName.h"

namespace isles {

namespace {
const int kForeverMarker = 0;
}

const ActualPointerToMethod::Ops ActualPointerToMethod::kRegisteredOps{&CallRegistered, &IdentityOfRegistered,
                                                                       &DescribeRegistered};

ActualPointerToMethod::ActualPointerToMethod(Component& object, const HandlerInfo& info)
    : _obj(&object), _identity(ObjectIdentity(&object)), _life(object.LifeToken()) {
    _info.ops = &kRegisteredOps;
    const HandlerInfo* stored = &info;
    std::memcpy(_info.method.data(), &stored, sizeof(stored));
}

bool ActualPointerToMethod::IsSame(const void* object, const MethodIdentity& method) const {
    return _identity == object && _info.ops && _info.ops->identity(_info.method) == method;
}

const HandlerInfo& ActualPointerToMethod::LoadHandler(const MethodBytes& bytes) {
    const HandlerInfo* info;
    std::memcpy(&info, bytes.data(), sizeof(info));
    return *info;
}

void ActualPointerToMethod::CallRegistered(void* target, const MethodBytes& method, const void* record) {
    LoadHandler(method).call(*static_cast<Component*>(target), record);
}

MethodIdentity ActualPointerToMethod::IdentityOfRegistered(const MethodBytes& method) {
    return LoadHandler(method).identity;
}

std::string ActualPointerToMethod::DescribeRegistered(const MethodBytes& method) {
    const HandlerInfo& handler = LoadHandler(method);
    return ShortTypeName(handler.identity.owner) + "." + handler.name + "(" +
           ShortTypeName(handler.parameterType) + ")";
}

std::string ActualPointerToMethod::DescribeCodeHandler(std::type_index owner, std::type_index record) {
    return "of " + ShortTypeName(owner) + " for " + ShortTypeName(record) + " (subscribed from code)";
}

std::weak_ptr<const void> ActualPointerToMethod::Forever() {
    static const std::shared_ptr<const void> forever(&kForeverMarker, [](const void*) {});
    return forever;
}

void ActualPointerToMethod::ReportFailure(const Binding& binding) {
    std::string handler = binding.ops->describe(binding.method);
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("Signal handler {} failed: {}", handler, error.what());
    } catch (...) {
        Log::Error("Signal handler {} failed with an unknown error", handler);
    }
}

}  // namespace isles
