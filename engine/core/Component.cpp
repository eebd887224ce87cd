#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace isles {

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return _gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return _gameObject->GetScene()->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    Lifecycle::SyncEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _awoken && _enabledCalled;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy() || _destroyMarked || !_gameObject->GetScene()->IsLive()) {
        Log::Error("A routine of {} on '{}' could not start: the object is inactive or destroyed.",
                   _class->Name(), _gameObject->Name());
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(*this, handle);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOwnedBy(*this);
}

}  // namespace isles
