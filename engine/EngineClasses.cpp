#include "engine/EngineClasses.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Transform.h"

namespace isles {

void RegisterEngineClasses() {
    ClassRegistry::Of<Transform>();
    ClassRegistry::Of<Animator>();
}

}  // namespace isles
