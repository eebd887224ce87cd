#include "framework/runtime/WaitSystem.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace isles {

namespace {

std::string DescribeTarget(const Object& target) {
    if (const auto* component = dynamic_cast<const Component*>(&target)) {
        return component->Class().Name() + " on '" + component->GetGameObject()->Name() + "'";
    }
    if (const auto* object = dynamic_cast<const GameObject*>(&target)) {
        return "'" + object->Name() + "'";
    }
    return "an object";
}

}  // namespace

RoutineHandle WaitSystem::WaitRoutine(float seconds, BoundCallback callBack) {
    return StartRoutine(WaitRoutine_internal(seconds, std::move(callBack)));
}

RoutineHandle WaitSystem::WaitFrameRoutine(BoundCallback callBack) {
    return StartRoutine(WaitFrameRoutine_internal(std::move(callBack)));
}

Routine WaitSystem::WaitRoutine_internal(float seconds, BoundCallback callBack) {
    co_await WaitSeconds{seconds};
    ValidateAndInvokeCallBack(callBack);
}

Routine WaitSystem::WaitFrameRoutine_internal(BoundCallback callBack) {
    co_await NextFrame{};
    ValidateAndInvokeCallBack(callBack);
}

void WaitSystem::ValidateAndInvokeCallBack(const BoundCallback& callBack) {
    const Object* target = callBack.Target();
    if (!target) {
        return;
    }
    try {
        callBack.Invoke();
    } catch (const std::exception& error) {
        Log::Error("Wait callback of {} failed: {}", DescribeTarget(*target), error.what());
    } catch (...) {
        Log::Error("Wait callback of {} failed with an unknown error", DescribeTarget(*target));
    }
}

}  // namespace isles
