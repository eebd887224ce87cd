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

// True when the object has something the pointer stops on.
bool IsTarget(const GameObject& object) {
    for (Component* component : object.GetComponents<Component>()) {
        if (!component->Enabled()) {
            continue;
        }
        if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && graphic->RaycastTarget()) {
            return true;
        }
        if (dynamic_cast<Button*>(component)) {
            return true;
        }
    }
    return false;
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
        canvas->GetGameObject()->VisitHierarchy(false, [&](Component& component) {
            auto* rect = dynamic_cast<RectTransform*>(&component);
            if (rect) {
                const GameObject& object = *rect->GetGameObject();
                if (IsTarget(object) && CanvasGroup::BlocksRaycastsOf(object) &&
                    rect->ContainsScreenPoint(point)) {
                    hits.push_back(UiRaycastHit{rect->GetGameObject(), canvas});
                }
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
