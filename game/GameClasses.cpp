#include "game/GameClasses.h"

#include "framework/FrameworkClasses.h"
#include "game/presentation/models/GameModels.h"

namespace isles {

void RegisterGameClasses() {
    RegisterFrameworkClasses();
    RegisterGameModels();
}

}  // namespace isles
