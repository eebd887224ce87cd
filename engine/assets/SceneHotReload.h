#pragma once

#include "engine/core/World.h"

namespace isles {

class ContentLibrary;

// Watches the file of the active scene, and the prefabs, assets and other content files it uses,
// and reloads the scene when one of them changes (polling their modification times, at most every
// interval of real time). The new scene is a reload (Scene::IsReload), not a new visit. A changed
// file that no longer loads leaves the running scene in place, with its problems logged; the next
// change is tried again.
class SceneHotReload final : public WorldSystem {
public:
    SceneHotReload(ContentLibrary& library, float intervalSeconds);

    void LateFrameStep(World& world) override;
    // Looks at the active scene's files now; true when a reload was requested.
    bool Poll(World& world);

private:
    ContentLibrary& _library;
    float _interval;
    float _sinceLastPoll = 0.0f;
};

// Lets the world reload the active scene when its file changes. The world plays a content
// folder (UseContent); false, with an error logged, when it does not.
bool EnableHotReload(World& world, float intervalSeconds = 0.5f);

}  // namespace isles
