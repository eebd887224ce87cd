#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/FieldReadContext.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformCalls.h"
#include "framework/di/InjectedMono.h"
#include "framework/flow/MoneySystem.h"
#include "framework/services/AdsSystem.h"
#include "framework/services/AnalyticsHandler.h"
#include "framework/signals/SignalBus.h"
#include "tests/framework/LevelScene.h"

namespace isles::testing {

// Reads editor fields as a scene file gives them, resolving object paths in one scene at once.
class SceneFieldReader final : public FieldReadContext {
public:
    explicit SceneFieldReader(const Scene& scene) : _scene(scene) {}

    std::string ReadReference(const nlohmann::json& value, const ReferenceRequest& request,
                              std::function<void(Object*)> assign) override {
        if (!value.is_string()) {
            return "expected an object path";
        }
        GameObject* object = _scene.FindObject(value.get<std::string>());
        if (!object) {
            return "no object at path " + value.dump();
        }
        switch (request.target) {
            case ReferenceRequest::Target::Object:
                assign(object);
                return {};
            case ReferenceRequest::Target::Transform:
                assign(object->GetTransform());
                return {};
            case ReferenceRequest::Target::Component:
                for (Component* component : object->Components()) {
                    if (request.accepts(component)) {
                        assign(component);
                        return {};
                    }
                }
                return "no such component on " + value.dump();
            default:
                return "only scene objects are resolved here";
        }
    }

private:
    const Scene& _scene;
};

// Sets a component's editor fields from a JSON object of field values, as a scene file does.
// Returns what went wrong, or an empty string.
inline std::string SetFields(Component& component, const nlohmann::json& fields) {
    SceneFieldReader reader(*component.GetGameObject()->GetScene());
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = component.Class().FindField(name);
        if (!field) {
            return component.Class().Name() + " has no field " + name;
        }
        std::string error = field->read(component, value, reader);
        if (!error.empty()) {
            return name + ": " + error;
        }
    }
    return {};
}

// Fires signals on the scene's bus for a test.
class SignalProbe : public InjectedMono {
public:
    static void Describe(ClassInfo<SignalProbe>& c) { c.Base<InjectedMono>(); }
    template <typename T>
    void Fire(const T& signal) {
        _signalBus->Fire(signal);
    }
};

// The flow's services on a system object made by CreateSystemObject: analytics, money and ads.
inline void AddFlowServices(GameObject& system) {
    system.AddComponent<AnalyticsHandler>();
    system.AddComponent<MoneySystem>();
    system.AddComponent<AdsSystem>();
}

// A build list of a boot scene ("Boot") and levelCount levels ("Level1"...), each with a system
// object and the flow's services; level (when given) adds to every level scene.
inline std::vector<SceneEntry> FlowBuild(int levelCount, LevelBuilder level = {}) {
    std::vector<SceneEntry> entries{
        LevelEntry("Boot", [](Scene&, GameObject& system) { AddFlowServices(system); })};
    for (int i = 1; i <= levelCount; ++i) {
        entries.push_back(LevelEntry("Level" + std::to_string(i), [level](Scene& scene, GameObject& system) {
            AddFlowServices(system);
            scene.CreateObject("Probe")->AddComponent<SignalProbe>();
            if (level) {
                level(scene, system);
            }
        }));
    }
    return entries;
}

// The analytics calls recorded since the last PlatformCalls::Clear, as "Name {fields}".
inline std::vector<std::string> AnalyticsCalls() {
    std::vector<std::string> calls;
    for (const PlatformCall& call : PlatformCalls::OfKind("analytics")) {
        calls.push_back(call.name + " " + call.fields.dump());
    }
    return calls;
}

// The analytics calls of one name, as their fields.
inline std::vector<std::string> AnalyticsCalls(const std::string& name) {
    std::vector<std::string> calls;
    for (const PlatformCall& call : PlatformCalls::OfKind("analytics")) {
        if (call.name == name) {
            calls.push_back(call.fields.dump());
        }
    }
    return calls;
}

}  // namespace isles::testing
