#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

class AnalyticsHandler;

// The player's progress through the levels and the loading of level scenes. Build index 0 is the
// boot scene, the levels follow. Progress is two preferences, read and written at every access:
// which level scene to load ("CurrentScene") and the 1-based number of the level being played
// ("TotalFinishedScenes"). A service on every scene's system object.
class SceneProgression : public InjectedMono {
public:
    static void Describe(ClassInfo<SceneProgression>& c);

    static constexpr const char* CurrentSceneId = "CurrentScene";
    static constexpr const char* TotalFinishedScenesId = "TotalFinishedScenes";

    // Build index of the level scene to load; 1 when nothing is stored. After the last level was
    // finished it is the number of scenes or more.
    int CurrentScene() const;
    void SetCurrentScene(int buildIndex);
    // The level number shown to the player and sent to analytics; 1 when nothing is stored.
    int TotalFinishedScenes() const;
    void SetTotalFinishedScenes(int level);

    // Reports the level start in every scene but the boot scene; a hot reload of the level is
    // no new start and reports nothing.
    void OnSyncAfterStart() override;

    // From the boot scene: loads the saved level, pulling a stored index outside the levels back
    // into range (and storing it).
    void LoadNextSceneFromFirstScene();
    // After a win: reports the finish, counts the level up and loads the next level. Once the
    // levels have run out, loads a random level from the second on when isFinalRandom is true,
    // otherwise the last level again.
    void LoadNextScene(bool isFinalRandom);
    // After a loss: reports the restart and loads the saved level again (the last one once the
    // levels have run out).
    void ReloadScene();

private:
    // Number of scenes in the build, the boot scene included.
    int SceneCount() const;
    // Build index of the active scene.
    int ActiveBuildIndex() const;
    void Load(int buildIndex);

    AnalyticsHandler* _analytics = nullptr;
};

}  // namespace isles
