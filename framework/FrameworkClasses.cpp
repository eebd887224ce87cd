#include "framework/FrameworkClasses.h"

#include "engine/EngineClasses.h"

namespace isles {

void RegisterFrameworkClasses() {
    RegisterEngineClasses();
}

}  // namespace isles
