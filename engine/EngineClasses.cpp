#include "engine/EngineClasses.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

namespace isles {

void RegisterEngineClasses() {
    ClassRegistry::Of<Transform>();
    ClassRegistry::Of<Animator>();
    ClassRegistry::Of<ParticleSystem>();
}

}  // namespace isles
