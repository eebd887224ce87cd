#pragma once

#include "engine/core/Component.h"

namespace isles {

class SceneProgression;
class SignalBus;

// Base of every component that receives services, sibling components or signals. Its class table
// (and every subclass's, which must name its base with c.Base<...>()) declares reference fields
// with In/Get/GetChild/Find and handler methods with Sub; the scene's MonoDI fills and subscribes
// them when the component is created, then runs OnSyncStart, OnSyncAfterStart and the routine
// OnSyncLastCallRoutine. Components present when the scene loads all run OnSyncStart before any
// runs OnSyncAfterStart; a component created later runs every step inside the creating call.
class InjectedMono : public Component {
public:
    // Defined out of line: the table names SceneProgression, which this header only declares.
    static void Describe(ClassInfo<InjectedMono>& c);

    // Registers the component with the scene's container. Not to be replaced: subclasses act in
    // OnSyncStart and after.
    void Awake() final;
    // Unsubscribes the Sub-marked handlers. A subclass that replaces it without calling it stays
    // subscribed, but its handlers are no longer called once it is destroyed.
    void OnDestroy() override;

    // Every component present at load has been injected by now.
    virtual void OnSyncStart() {}
    // Every component present at load has run OnSyncStart by now.
    virtual void OnSyncAfterStart() {}
    // Started after OnSyncAfterStart when the object is active; by default waits one frame.
    virtual Routine OnSyncLastCallRoutine();

    // OnSyncAfterStart, then the last-call routine if the object is active in the hierarchy.
    void OnSyncStartInternal();

protected:
    // The scene's signal bus.
    SignalBus* _signalBus = nullptr;
    // The level progression service of the scene.
    SceneProgression* _sceneProgression = nullptr;
};

}  // namespace isles
