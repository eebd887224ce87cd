#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace isles {

EventSystem::EventSystem(World& world, Vec2 screenSize) : _world(world), _screenSize(screenSize) {}

void EventSystem::SetScreenSize(Vec2 size) {
    if (size == _screenSize) {
        return;
    }
    _screenSize = size;
    if (Scene* scene = _world.ActiveScene()) {
        for (Canvas* canvas : scene->FindObjectsOfType<Canvas>(true)) {
            canvas->Refresh();
        }
    }
}

namespace {

// True for a component the pointer stops on. Asked of every component of every visited object, so
// it compares class descriptions rather than casting.
bool IsTarget(const Component& component) {
    static const ClassInfoBase& graphic = ClassRegistry::Of<Graphic>();
    static const ClassInfoBase& button = ClassRegistry::Of<Button>();
    if (!component.Enabled()) {
        return false;
    }
    if (component.Class().IsA(graphic)) {
        return static_cast<const Graphic&>(component).RaycastTarget();
    }
    return component.Class().IsA(button);
}

}  // namespace

void EventSystem::RaycastAll(Vec2 point, std::vector<UiRaycastHit>& hits) const {
    hits.clear();
    Scene* scene = _world.ActiveScene();
    if (!scene) {
        return;
    }
    for (Canvas* canvas : Canvas::InDrawOrder(*scene)) {
        if (canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) {
            continue;
        }
        // Fitted before the walk, which must not see the canvas's object change under it.
        canvas->Refresh();
        // Components come object by object; an object with several targets is tested once.
        const GameObject* tested = nullptr;
        canvas->GetGameObject()->VisitHierarchy(false, [&](Component& component) {
            GameObject* object = component.GetGameObject();
            if (object == tested || !IsTarget(component)) {
                return true;
            }
            tested = object;
            auto* rect = object->GetComponent<RectTransform>();
            // Active objects of a live scene are placed, and the canvas was fitted above.
            if (rect && rect->ContainsPlacedPoint(point) && CanvasGroup::BlocksRaycastsOf(*object)) {
                hits.push_back(UiRaycastHit{object, canvas});
            }
            return true;
        });
    }
    // What is drawn last is in front.
    std::reverse(hits.begin(), hits.end());
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(Vec2 point) const {
    std::vector<UiRaycastHit> hits;
    RaycastAll(point, hits);
    return hits;
}

Button* EventSystem::ButtonUnder(Vec2 point) const {
    std::vector<UiRaycastHit> hits = RaycastAll(point);
    if (hits.empty()) {
        return nullptr;
    }
    // A press on a button's label or icon is a press on the button.
    for (Transform* t = hits.front().gameObject->GetTransform(); t; t = t->Parent()) {
        for (Button* button : t->GetGameObject()->GetComponents<Button>()) {
            if (button->IsActiveAndEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

void EventSystem::ProcessPointer(Vec2 position, bool wentDown, bool wentUp) {
    _pointerPosition = position;
    if (wentDown) {
        _pressed = ButtonUnder(position);
    }
    if (wentUp) {
        Button* pressed = _pressed.Get();
        _pressed = nullptr;
        if (pressed && ButtonUnder(position) == pressed) {
            pressed->Click();
        }
    }
}

}  // namespace isles
