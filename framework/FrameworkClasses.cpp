#include "framework/FrameworkClasses.h"

#include "engine/EngineClasses.h"
#include "engine/core/ClassInfo.h"
#include "framework/utils/FPSDisplay.h"

namespace isles {

void RegisterFrameworkClasses() {
    RegisterEngineClasses();
    ClassRegistry::Of<FPSDisplay>();
}

}  // namespace isles
