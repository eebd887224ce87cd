#include "framework/utils/UiHelper.h"

#include <algorithm>

#include "engine/core/World.h"

namespace isles {

std::vector<UiRaycastHit> UiHelper::results;

namespace {

EventSystem* CurrentEvents() {
    World* world = World::Current();
    return world ? world->GetSystem<EventSystem>() : nullptr;
}

Vec2 PointerPosition() {
    EventSystem* events = CurrentEvents();
    return events ? events->PointerPosition() : Vec2{};
}

}  // namespace

std::vector<UiRaycastHit>& UiHelper::RaycastMouse() {
    return RaycastMouse(PointerPosition());
}

std::vector<UiRaycastHit>& UiHelper::RaycastMouse(Vec2 screenPoint) {
    results.clear();
    if (EventSystem* events = CurrentEvents()) {
        events->RaycastAll(screenPoint, results);
    }
    return results;
}

bool UiHelper::IsOnUi() {
    return IsOnUi(PointerPosition());
}

bool UiHelper::IsOnUi(Vec2 screenPoint) {
    const std::vector<UiRaycastHit>& hits = RaycastMouse(screenPoint);
    return std::any_of(hits.begin(), hits.end(), [](const UiRaycastHit& hit) { return hit.IsValid(); });
}

}  // namespace isles
