#include "framework/FrameworkClasses.h"

#include "engine/EngineClasses.h"
#include "engine/core/ClassInfo.h"
#include "framework/di/InjectedMono.h"
#include "framework/di/MonoDI.h"
#include "framework/di/SingleMono.h"
#include "framework/runtime/PoolObject.h"
#include "framework/runtime/State.h"
#include "framework/runtime/StateMachine.h"
#include "framework/runtime/TimeServiceMono.h"
#include "framework/runtime/WaitSystem.h"
#include "framework/utils/FPSDisplay.h"

namespace isles {

void RegisterFrameworkClasses() {
    RegisterEngineClasses();
    ClassRegistry::Of<FPSDisplay>();
    ClassRegistry::Of<State>();
    ClassRegistry::Of<StateMachine>();
    ClassRegistry::Of<PoolObject>();
    ClassRegistry::Of<MonoDI>();
    ClassRegistry::Of<InjectedMono>();
    ClassRegistry::Of<SingleMono>();
    ClassRegistry::Of<WaitSystem>();
    ClassRegistry::Of<TimeServiceMono>();
}

}  // namespace isles
