#include "framework/flow/SceneProgression.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/services/AnalyticsHandler.h"

namespace isles {

void SceneProgression::Describe(ClassInfo<SceneProgression>& c) {
    c.Base<InjectedMono>();
    c.In("_analytics", &SceneProgression::_analytics);
}

int SceneProgression::CurrentScene() const {
    return PlayerPrefs::GetInt(CurrentSceneId, 1);
}

void SceneProgression::SetCurrentScene(int buildIndex) {
    PlayerPrefs::SetInt(CurrentSceneId, buildIndex);
}

int SceneProgression::TotalFinishedScenes() const {
    return PlayerPrefs::GetInt(TotalFinishedScenesId, 1);
}

void SceneProgression::SetTotalFinishedScenes(int level) {
    PlayerPrefs::SetInt(TotalFinishedScenesId, level);
}

void SceneProgression::OnSyncAfterStart() {
    // A level reloaded while its designer edits it is the same attempt, not a new start.
    Scene* active = GetWorld().ActiveScene();
    if (active && active->IsReload()) {
        return;
    }
    if (ActiveBuildIndex() > 0 && _analytics) {
        _analytics->LevelStart(TotalFinishedScenes());
    }
}

void SceneProgression::LoadNextSceneFromFirstScene() {
    int count = SceneCount();
    if (CurrentScene() >= count) {
        SetCurrentScene(count - 1);
    }
    if (CurrentScene() <= 0) {
        SetCurrentScene(1);
    }
    Load(CurrentScene());
}

void SceneProgression::LoadNextScene(bool isFinalRandom) {
    if (_analytics) {
        _analytics->LevelFinish(TotalFinishedScenes());
    }
    SetTotalFinishedScenes(TotalFinishedScenes() + 1);
    int next = ActiveBuildIndex() + 1;
    if (CurrentScene() < next) {
        SetCurrentScene(next);
    }
    int count = SceneCount();
    if (CurrentScene() < count) {
        Load(CurrentScene());
    } else if (isFinalRandom && count > 2) {
        // The first level never comes back: the choice is among the levels from index 2 on.
        Load(Random::Global().Range(2, count));
    } else {
        // Also for a build with a single level, where there is no level from index 2 on to choose.
        Load(count - 1);
    }
}

void SceneProgression::ReloadScene() {
    int count = SceneCount();
    if (CurrentScene() >= count) {
        SetCurrentScene(count - 1);
    }
    if (_analytics) {
        _analytics->Restart(TotalFinishedScenes());
    }
    Load(CurrentScene());
}

int SceneProgression::SceneCount() const {
    return GetWorld().Scenes().SceneCount();
}

int SceneProgression::ActiveBuildIndex() const {
    Scene* active = GetWorld().ActiveScene();
    return active ? active->BuildIndex() : -1;
}

void SceneProgression::Load(int buildIndex) {
    GetWorld().Scenes().LoadScene(buildIndex);
}

}  // namespace isles
