#include "game/GameClasses.h"

#include "framework/FrameworkClasses.h"

namespace isles {

void RegisterGameClasses() {
    RegisterFrameworkClasses();
}

}  // namespace isles
