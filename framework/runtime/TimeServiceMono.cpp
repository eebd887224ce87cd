#include "framework/runtime/TimeServiceMono.h"

#include "engine/core/World.h"

namespace isles {

void TimeServiceMono::Update() {
    _timeService.UpdateFromMono(GetWorld().GetTime().deltaTime);
}

}  // namespace isles
