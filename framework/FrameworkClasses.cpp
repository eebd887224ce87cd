#include "framework/FrameworkClasses.h"

#include "engine/EngineClasses.h"
#include "framework/runtime/PoolObject.h"
#include "framework/runtime/State.h"
#include "framework/runtime/StateMachine.h"

namespace isles {

void RegisterFrameworkClasses() {
    RegisterEngineClasses();
    ClassRegistry::Of<State>();
    ClassRegistry::Of<StateMachine>();
    ClassRegistry::Of<PoolObject>();
}

}  // namespace isles
