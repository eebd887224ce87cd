#include "framework/FrameworkClasses.h"

#include "engine/EngineClasses.h"
#include "engine/core/ClassInfo.h"
#include "framework/utils/FPSDisplay.h"
#include "framework/runtime/PoolObject.h"
#include "framework/runtime/State.h"
#include "framework/runtime/StateMachine.h"

namespace isles {

void RegisterFrameworkClasses() {
    RegisterEngineClasses();
    ClassRegistry::Of<FPSDisplay>();
    ClassRegistry::Of<State>();
    ClassRegistry::Of<StateMachine>();
    ClassRegistry::Of<PoolObject>();
}

}  // namespace isles
