#include "app/InterfacePointer.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace isles {

int InterfacePointer::Order() const {
    return Input::kOrder + 1;
}

void InterfacePointer::SampleInput(World& world) {
    Input& input = Input::Of(world);
    EventSystem* events = world.GetSystem<EventSystem>();
    if (!events) {
        return;
    }
    events->SetScreenSize(input.ScreenSize());
    events->ProcessPointer(input.PointerPosition(), input.PointerDown(), input.PointerReleased());
}

}  // namespace isles
