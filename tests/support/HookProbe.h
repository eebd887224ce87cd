#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace isles::testing {

// A component that records every lifecycle hook into a CallRecorder and runs an optional action per
// hook ("Awake", "Update", ...) after recording it, so that tests can script what a hook does.
class HookProbe : public Component {
public:
    static void Describe(ClassInfo<HookProbe>& c) { c.Base<Component>(); }

    HookProbe() : log(NextSetup().log), tag(NextSetup().tag) { NextSetup() = {}; }
    HookProbe(const HookProbe&) = default;

    // Adds a probe of class P to object whose hooks, from its Awake on, go to list as "tag.Hook".
    template <typename P = HookProbe>
    static P* Add(GameObject* object, CallRecorder& list, std::string name) {
        NextSetup() = {&list, std::move(name)};
        return object->AddComponent<P>();
    }

    CallRecorder* log = nullptr;
    std::string tag;
    std::map<std::string, std::function<void(HookProbe&)>> actions;

    // Scripts what a hook does after it is recorded; returns this for chaining.
    HookProbe* On(const std::string& hook, std::function<void(HookProbe&)> action) {
        actions[hook] = std::move(action);
        return this;
    }

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }

private:
    struct Setup {
        CallRecorder* log = nullptr;
        std::string tag = "probe";
    };
    // What the next constructed probe records into (hooks may run inside AddComponent).
    static Setup& NextSetup() {
        static Setup setup;
        return setup;
    }

    void Hook(const std::string& hook) {
        if (log) {
            log->Add(tag + "." + hook);
        }
        if (auto action = actions.find(hook); action != actions.end()) {
            // A copy, so that an action may replace itself.
            auto run = action->second;
            run(*this);
        }
    }
};

// A probe subclass, for lookups that must accept subclasses.
class DerivedProbe : public HookProbe {
public:
    static void Describe(ClassInfo<DerivedProbe>& c) { c.Base<HookProbe>(); }
};

}  // namespace isles::testing
