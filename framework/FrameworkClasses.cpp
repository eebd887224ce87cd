#include "framework/FrameworkClasses.h"

#include "engine/EngineClasses.h"
#include "framework/di/InjectedMono.h"
#include "framework/di/MonoDI.h"
#include "framework/di/SingleMono.h"
#include "framework/runtime/TimeServiceMono.h"
#include "framework/runtime/WaitSystem.h"

namespace isles {

void RegisterFrameworkClasses() {
    RegisterEngineClasses();
    ClassRegistry::Of<MonoDI>();
    ClassRegistry::Of<InjectedMono>();
    ClassRegistry::Of<SingleMono>();
    ClassRegistry::Of<WaitSystem>();
    ClassRegistry::Of<TimeServiceMono>();
}

}  // namespace isles
