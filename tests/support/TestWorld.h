#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace isles::testing {

// A world for tests: fixed 1/60 s frames, a seeded global random generator, a capturing log
// and an empty live scene to build in.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(const std::string& sceneName = "Test") {
        Random::Global().SetSeed(12345);
        Log::SetConsoleEnabled(false);
        _scene = &world.Scenes().CreateEmptyScene(sceneName);
    }

    Scene& scene() { return *world.ActiveScene(); }
    GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return scene().CreateObject(name, parent);
    }
    void Frames(int count = 1) { world.StepFrames(count, kFrame); }
    // Runs frames until the given game seconds have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    LogCapture log;
    World world;

private:
    Scene* _scene;
};

// Collects the names of calls in order, for lifecycle tests that compare call lists.
struct CallRecorder {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // The calls "tag.Hook" whose hook is one of hooks, in order.
    std::vector<std::string> Only(const std::vector<std::string>& hooks) const {
        std::vector<std::string> kept;
        for (const std::string& call : calls) {
            std::string hook = call.substr(call.find('.') + 1);
            if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) {
                kept.push_back(call);
            }
        }
        return kept;
    }
};

}  // namespace isles::testing
