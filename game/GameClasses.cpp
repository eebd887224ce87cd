#include "game/GameClasses.h"

#include "engine/core/ClassInfo.h"
#include "framework/FrameworkClasses.h"
#include "game/presentation/HealthView.h"
#include "game/presentation/models/GameModels.h"

namespace isles {

void RegisterGameClasses() {
    RegisterFrameworkClasses();
    ClassRegistry::Of<HealthView>();
    RegisterGameModels();
}

}  // namespace isles
