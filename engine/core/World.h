#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace isles {

class Component;
class GameObject;
class Scene;
class World;

// An engine piece the world drives at fixed points of its frame (input, physics, tweens,
// animators, cameras, rendering). Lower Order() runs first within a point.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int Order() const { return 0; }
    // Frame step 3.
    virtual void SampleInput(World&) {}
    // Frame step 4, once per physics step, after FixedUpdate.
    virtual void FixedStep(World&) {}
    // Frame step 7, after routines.
    virtual void FrameStep(World&) {}
    // Frame step 8, after LateUpdate.
    virtual void LateFrameStep(World&) {}
    // Frame step 9.
    virtual void Render(World&) {}
    // Before the active scene's objects are destroyed.
    virtual void SceneUnloading(World&, Scene&) {}
    // After a new scene became the active one and its components were created.
    virtual void SceneLoaded(World&, Scene&) {}
};

// The engine loop: owns the clock, the routines, the scenes and the systems, and runs frames
// in a fixed order (see Step).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently created world that still exists.
    static World* Current();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    SceneManager& Scenes() { return *_scenes; }
    Scene* ActiveScene() const;

    // Runs one frame of deltaSeconds real seconds:
    // 1 apply a pending scene load, 2 Start, 3 input, 4 physics steps (FixedUpdate, systems,
    // routines waiting for a step), 5 Update, 6 routines, 7 systems (tweens, animators),
    // 8 LateUpdate and late systems, 9 render, 10 destroy what was marked.
    void Step(float deltaSeconds);
    // Runs frames of a fixed length.
    void StepFrames(int frames, float deltaSeconds = 1.0f / 60.0f);

    // Adds a system; the world owns it.
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* added = system.get();
        AddSystemImpl(std::move(system), typeid(T));
        return added;
    }
    // A system added during a frame is found at once and runs from the next frame on.
    template <typename T>
    T* GetSystem() const {
        return static_cast<T*>(FindSystem(typeid(T)));
    }
    // The system of class T, added (default-constructed) when the world has none yet. Components
    // call it when they are created, so their system exists in any world they run in.
    template <typename T>
    T& GetOrAddSystem() {
        if (T* found = GetSystem<T>()) {
            return *found;
        }
        return *AddSystem(std::make_unique<T>());
    }

    // Most physics steps one frame may run; the rest of a long frame's time is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 8;

private:
    friend class Lifecycle;
    friend class SceneManager;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);

    void AddSystemImpl(std::unique_ptr<WorldSystem> system, std::type_index type);
    // The systems in order, copied so that a system added during a walk outside a frame (a
    // component created by a scene load) cannot invalidate it.
    std::vector<WorldSystem*> SystemsSnapshot() const;
    WorldSystem* FindSystem(std::type_index type) const;
    void RunFrame(float deltaSeconds);
    void RunStarts();
    void RunFixedSteps();
    void FlushDestroyed();
    void NotifySceneUnloading(Scene& scene);
    void NotifySceneLoaded(Scene& scene);

    Time _time;
    RoutineScheduler _routines;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> _systems;
    // Systems added while a frame walks _systems; they join it when the frame ends.
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> _addedDuringFrame;
    bool _inFrame = false;
    // Created components in creation order; destroyed ones leave a hole until the frame ends.
    std::vector<Component*> _components;
    std::vector<Component*> _pendingStart;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    double _fixedAccumulator = 0.0;
};

}  // namespace isles
