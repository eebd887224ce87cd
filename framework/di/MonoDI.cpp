#include "framework/di/MonoDI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/di/InjectedMono.h"
#include "framework/di/SceneObjectUtils.h"
#include "framework/di/SingleMono.h"

namespace isles {

namespace {

using Step = void (Component::*)();

// Runs one start-up step, logging a failure so that the other components still start.
void Run(InjectedMono& injectedMono, void (InjectedMono::*step)(), const char* name) {
    Lifecycle::Call(injectedMono, static_cast<Step>(step), name);
}

}  // namespace

Ref<MonoDI> MonoDI::_instance;

MonoDI* MonoDI::Instance() {
    if (!_instance) {
        World* world = World::Current();
        Scene* scene = world ? world->ActiveScene() : nullptr;
        MonoDI* found = scene ? scene->FindObjectOfType<MonoDI>() : nullptr;
        _instance = found;
        if (found) {
            found->Init();
        }
    }
    return _instance.Get();
}

void MonoDI::Init() {
    _toInject.Clear();
    const Component* misplaced = nullptr;
    GetGameObject()->VisitHierarchy(false, [&](Component& component) {
        if (!component.Class().IsBuiltin()) {
            _toInject.Add(component);
            if (!misplaced && dynamic_cast<SingleMono*>(&component)) {
                misplaced = &component;
            }
        }
        return true;
    });
    if (misplaced) {
        Log::Error(
            "{} on '{}' is a scene singleton inside the system object '{}'. A scene singleton must not "
            "be put into the system object's template; use a plain component there instead.",
            misplaced->Class().Name(), misplaced->GetGameObject()->Name(), GetGameObject()->Name());
    }
    for (SingleMono* single : SceneObjectUtils::Find<SingleMono>()) {
        _toInject.Add(*single);
    }
    _toInject.Add(_signal, *this);
}

void MonoDI::StartNow(InjectedMono& injectedMono) {
    Run(injectedMono, &InjectedMono::OnSyncStart, "OnSyncStart");
    Run(injectedMono, &InjectedMono::OnSyncStartInternal, "OnSyncStartInternal");
}

void MonoDI::Start() {
    std::vector<Ref<InjectedMono>> waiting;
    waiting.swap(_injectOnStart);
    for (const Ref<InjectedMono>& injectedMono : waiting) {
        if (injectedMono) {
            Run(*injectedMono, &InjectedMono::OnSyncStart, "OnSyncStart");
        }
    }
    for (const Ref<InjectedMono>& injectedMono : waiting) {
        if (injectedMono) {
            Run(*injectedMono, &InjectedMono::OnSyncStartInternal, "OnSyncStartInternal");
        }
    }
    _wasStart = true;
    // Components created by those steps registered while they ran and waited; each starts in full
    // now, as any later component does.
    std::vector<Ref<InjectedMono>> lateComers;
    lateComers.swap(_injectOnStart);
    for (const Ref<InjectedMono>& injectedMono : lateComers) {
        if (injectedMono) {
            StartNow(*injectedMono);
        }
    }
}

void MonoDI::FixDependencies(InjectedMono& injectedMono) {
    _generalInstaller.Inject(injectedMono, _toInject);
    _generalInstaller.SubscribeSignals(_signal, injectedMono);
    if (!_wasStart) {
        _injectOnStart.emplace_back(&injectedMono);
        return;
    }
    StartNow(injectedMono);
}

void MonoDI::ClearObject(InjectedMono& injectedMono) {
    _generalInstaller.UnSubscribeSignals(_signal, injectedMono);
}

void MonoDI::ClearAll() {
    _signal.Clear();
}

}  // namespace isles
