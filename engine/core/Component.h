#pragma once

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace isles {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Behaviour attached to a scene object. The world calls the hooks below in its frame order;
// a hook that throws is logged as an error and the frame goes on.
class Component : public Object {
public:
    Component() = default;
    // A copy carries the original's settings but none of its lifecycle state.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    static void Describe(ClassInfo<Component>&) {}

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    // The world the component's scene runs in.
    World& GetWorld() const;

    // Switches the component's own frame hooks; it still exists and keeps its routines.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, created, and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The registered description of the component's runtime class.
    const ClassInfoBase& Class() const { return *_class; }

    // Runs the routine up to its first suspension and returns its handle. The routine ends
    // when it returns, when stopped, or when this component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this component started; handles of other owners are ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lookups on the component's object, as on GameObject.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle hooks, in the order the world calls them. Most classes leave the three frame hooks
    // as they are here: after its first call of such a hook the world calls it no more for that
    // component, so idle components cost a frame nothing. (An override is never cut off this way;
    // it has no need to call these.)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { _idleHooks |= kIdleFixedUpdate; }
    virtual void Update() { _idleHooks |= kIdleUpdate; }
    virtual void LateUpdate() { _idleHooks |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts, called from the physics step on the collider's object and on its body's object.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // The object's layer changed: called from GameObject::SetLayer on every component of the
    // object, enabled or not.
    virtual void OnLayerChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    friend class RoutineScheduler;
    friend class Lifecycle;

    GameObject* _gameObject = nullptr;
    const ClassInfoBase* _class = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    // Between OnEnable and OnDisable.
    bool _enabledCalled = false;
    bool _destroyMarked = false;
    int _routineCount = 0;
    // The frame hooks found doing nothing, which the world no longer calls.
    static constexpr unsigned kIdleFixedUpdate = 1u;
    static constexpr unsigned kIdleUpdate = 2u;
    static constexpr unsigned kIdleLateUpdate = 4u;
    unsigned _idleHooks = 0;
};

}  // namespace isles
