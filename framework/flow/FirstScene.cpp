#include "framework/flow/FirstScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/analytics/Adjust.h"
#include "engine/platform/analytics/AnalyticsSdks.h"
#include "engine/render/RenderSettings.h"
#include "framework/flow/SceneProgression.h"
#include "framework/services/AdjustSettings.h"

namespace isles {

void FirstScene::Start() {
    StartRoutine(BootRoutine());
}

Routine FirstScene::BootRoutine() {
    co_await NextFrame{};
    TarselV3();
    RenderSettings::Shadows() = ShadowQuality::All;
    co_await NextFrame{};
    GetWorld().GetTime().targetFrameRate = 60;
    if (_sceneProgression) {
        _sceneProgression->LoadNextSceneFromFirstScene();
    } else {
        Log::Error(
            "FirstScene on '{}' has no SceneProgression to load the saved level: put one on the "
            "boot scene's system object.",
            GetGameObject()->Name());
    }
}

void FirstScene::TarselV3() {
    if (FacebookSdk::IsInitialized()) {
        FacebookSdk::ActivateApp();
    } else {
        FacebookSdk::Init();
    }
    GameAnalyticsSdk::Initialize();
    TarselSdk::GameStart();
    TarselSdk::SetDebugOverlayVisible(false);
    std::string token = AdjustSettings::AppToken();
    if (!token.empty()) {
        StartAdjust(token);
    }
}

void FirstScene::StartAdjust(const std::string& appToken) {
    AdjustConfig config(appToken, AdjustEnvironment::Production, true);
    config.logLevel = AdjustLogLevel::Info;
    config.sendInBackground = true;
    GetGameObject()->GetScene()->CreateObject("Adjust")->AddComponent<Adjust>();
    AdjustSdk::Start(config);
}

}  // namespace isles
