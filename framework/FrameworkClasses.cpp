#include "framework/FrameworkClasses.h"

#include "engine/EngineClasses.h"
#include "engine/core/ClassInfo.h"
#include "framework/di/InjectedMono.h"
#include "framework/di/MonoDI.h"
#include "framework/di/SingleMono.h"
#include "framework/flow/ClearPreferencesSystem.h"
#include "framework/flow/ClickTutoralUi.h"
#include "framework/flow/FinishLevelHandler.h"
#include "framework/flow/FinishView.h"
#include "framework/flow/FirstScene.h"
#include "framework/flow/LevelText.h"
#include "framework/flow/MoneySystem.h"
#include "framework/flow/MoneyText.h"
#include "framework/flow/MoneyView.h"
#include "framework/flow/RestartSceneUtilSystem.h"
#include "framework/flow/SceneProgression.h"
#include "framework/flow/SettingsHandler.h"
#include "framework/flow/StartMenu.h"
#include "framework/flow/UiProgressView.h"
#include "framework/flow/UiProgressViewBar.h"
#include "framework/runtime/PoolObject.h"
#include "framework/runtime/State.h"
#include "framework/runtime/StateMachine.h"
#include "framework/runtime/TimeServiceMono.h"
#include "framework/runtime/WaitSystem.h"
#include "framework/services/AdsSystem.h"
#include "framework/services/AnalyticsHandler.h"
#include "framework/utils/BasicCameraController.h"
#include "framework/utils/CameraHolder.h"
#include "framework/utils/DepthTexture.h"
#include "framework/utils/FPSDisplay.h"
#include "framework/utils/InjectCameraInCanvas.h"

namespace isles {

void RegisterFrameworkClasses() {
    RegisterEngineClasses();
    ClassRegistry::Of<FPSDisplay>();
    ClassRegistry::Of<CameraHolder>();
    ClassRegistry::Of<InjectCameraInCanvas>();
    ClassRegistry::Of<BasicCameraController>();
    ClassRegistry::Of<DepthTexture>();
    ClassRegistry::Of<State>();
    ClassRegistry::Of<StateMachine>();
    ClassRegistry::Of<PoolObject>();
    ClassRegistry::Of<MonoDI>();
    ClassRegistry::Of<InjectedMono>();
    ClassRegistry::Of<SingleMono>();
    ClassRegistry::Of<WaitSystem>();
    ClassRegistry::Of<TimeServiceMono>();
    ClassRegistry::Of<SceneProgression>();
    ClassRegistry::Of<FirstScene>();
    ClassRegistry::Of<RestartSceneUtilSystem>();
    ClassRegistry::Of<ClearPreferencesSystem>();
    ClassRegistry::Of<FinishLevelHandler>();
    ClassRegistry::Of<FinishView>();
    ClassRegistry::Of<MoneySystem>();
    ClassRegistry::Of<MoneyText>();
    ClassRegistry::Of<MoneyView>();
    ClassRegistry::Of<StartMenu>();
    ClassRegistry::Of<LevelText>();
    ClassRegistry::Of<UiProgressView>();
    ClassRegistry::Of<UiProgressViewBar>();
    ClassRegistry::Of<ClickTutoralUi>();
    ClassRegistry::Of<SettingsHandler>();
    ClassRegistry::Of<AnalyticsHandler>();
    ClassRegistry::Of<AdsSystem>();
}

}  // namespace isles
