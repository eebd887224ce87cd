#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace isles {

namespace {
// Worlds alive, oldest first; they may end in any order.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

World::World() : _routines(_time), _scenes(std::make_unique<SceneManager>(*this)) {
    LiveWorlds().push_back(this);
}

World::~World() {
    _scenes->UnloadActive();
    _routines.Clear();
    _systems.clear();
    std::erase(LiveWorlds(), this);
}

World* World::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

Scene* World::ActiveScene() const {
    return _scenes->ActiveScene();
}

void World::AddSystemImpl(std::unique_ptr<WorldSystem> system, std::type_index type) {
    if (_inFrame) {
        // The frame is walking the system list; inserting now would pull it from under the walk.
        _addedDuringFrame.emplace_back(type, std::move(system));
        return;
    }
    int order = system->Order();
    auto position = std::find_if(_systems.begin(), _systems.end(),
                                 [&](const auto& entry) { return entry.second->Order() > order; });
    _systems.insert(position, {type, std::move(system)});
}

std::vector<WorldSystem*> World::SystemsSnapshot() const {
    std::vector<WorldSystem*> systems;
    systems.reserve(_systems.size());
    for (const auto& [type, system] : _systems) {
        systems.push_back(system.get());
    }
    return systems;
}

void World::NotifySceneUnloading(Scene& scene) {
    for (WorldSystem* system : SystemsSnapshot()) {
        system->SceneUnloading(*this, scene);
    }
}

void World::NotifySceneLoaded(Scene& scene) {
    for (WorldSystem* system : SystemsSnapshot()) {
        system->SceneLoaded(*this, scene);
    }
}

WorldSystem* World::FindSystem(std::type_index type) const {
    for (const auto* systems : {&_systems, &_addedDuringFrame}) {
        for (const auto& [systemType, system] : *systems) {
            if (systemType == type) {
                return system.get();
            }
        }
    }
    return nullptr;
}

void World::Step(float deltaSeconds) {
    struct FrameScope {
        bool& inFrame;
        explicit FrameScope(bool& flag) : inFrame(flag) { inFrame = true; }
        ~FrameScope() { inFrame = false; }
    };
    {
        FrameScope scope(_inFrame);
        RunFrame(deltaSeconds);
    }
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> added;
    added.swap(_addedDuringFrame);
    for (auto& [type, system] : added) {
        AddSystemImpl(std::move(system), type);
    }
}

void World::RunFrame(float deltaSeconds) {
    // Systems added while the frame runs wait in _addedDuringFrame, so walking _systems is safe.
    _time.unscaledDeltaTime = deltaSeconds;
    _time.deltaTime = deltaSeconds * _time.timeScale;
    _time.unscaledTime += deltaSeconds;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    _scenes->ApplyPendingLoad();
    RunStarts();
    for (auto& [type, system] : _systems) {
        system->SampleInput(*this);
    }
    RunFixedSteps();

    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component && component->_started && component->_enabledCalled &&
            !(component->_idleHooks & Component::kIdleUpdate)) {
            Lifecycle::Call(*component, &Component::Update, "Update");
        }
    }
    _routines.ResumeFrameWaits();
    for (auto& [type, system] : _systems) {
        system->FrameStep(*this);
    }
    count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component && component->_started && component->_enabledCalled &&
            !(component->_idleHooks & Component::kIdleLateUpdate)) {
            Lifecycle::Call(*component, &Component::LateUpdate, "LateUpdate");
        }
    }
    for (auto& [type, system] : _systems) {
        system->LateFrameStep(*this);
    }
    for (auto& [type, system] : _systems) {
        system->Render(*this);
    }
    FlushDestroyed();
}

void World::StepFrames(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) {
        Step(deltaSeconds);
    }
}

void World::RunStarts() {
    // Components created by a Start are looked at in the same pass; disabled ones keep waiting.
    std::vector<Component*> waiting;
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* component = _pendingStart[i];
        if (!component) {
            continue;
        }
        if (component->IsActiveAndEnabled()) {
            component->_started = true;
            Lifecycle::Call(*component, &Component::Start, "Start");
        } else {
            waiting.push_back(component);
        }
    }
    _pendingStart.swap(waiting);
}

void World::RunFixedSteps() {
    _fixedAccumulator += _time.deltaTime;
    int steps = 0;
    // A small tolerance keeps 1/60 s frames from drifting in and out of a step.
    while (_fixedAccumulator + 1e-7 >= _time.fixedDeltaTime && _time.fixedDeltaTime > 0.0f) {
        if (steps == kMaxFixedStepsPerFrame) {
            _fixedAccumulator = 0.0;
            break;
        }
        ++steps;
        _fixedAccumulator -= _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        _time.inFixedStep = true;
        std::size_t count = _components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = _components[i];
            if (component && component->_started && component->_enabledCalled &&
                !(component->_idleHooks & Component::kIdleFixedUpdate)) {
                Lifecycle::Call(*component, &Component::FixedUpdate, "FixedUpdate");
            }
        }
        for (auto& [type, system] : _systems) {
            system->FixedStep(*this);
        }
        _routines.ResumeFixedStepWaits();
        _time.inFixedStep = false;
    }
}

void World::FlushDestroyed() {
    // Destroy hooks may mark more; keep going until nothing is left.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) {
                Lifecycle::DestroyComponent(*component);
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyObjects);
        for (const Ref<GameObject>& ref : objects) {
            GameObject* object = ref.Get();
            if (!object) {
                continue;
            }
            Lifecycle::DestroyTree(*object);
            Transform* transform = object->GetTransform();
            Scene& scene = *object->GetScene();
            std::vector<GameObject*> doomed;
            std::vector<Transform*> stack{transform};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                doomed.push_back(t->GetGameObject());
                stack.insert(stack.end(), t->Children().begin(), t->Children().end());
            }
            // Objects its destroy hooks made under the tree go with it, hooks and all, so that no
            // created component is deleted behind the world's back.
            for (GameObject* late : doomed) {
                if (late->IsAlive()) {
                    Lifecycle::DestroyTree(*late);
                }
            }
            if (transform->_parent) {
                std::erase(transform->_parent->_children, transform);
            } else {
                scene.RemoveRoot(transform);
            }
            scene.DeleteObjects(doomed);
        }
    }
    std::erase(_components, nullptr);
}

}  // namespace isles
