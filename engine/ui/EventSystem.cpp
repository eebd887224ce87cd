#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/camera/Camera.h"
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

// Whether a ray through the screen meets the element's rectangle on a world-space canvas.
bool RayMeetsRect(const Ray& ray, const RectTransform& rect) {
    std::array<Vec3, 4> corners = rect.WorldCorners();
    Vec3 up = corners[1] - corners[0];
    Vec3 right = corners[3] - corners[0];
    Vec3 normal = Vec3::Cross(right, up);
    float facing = Vec3::Dot(normal, ray.direction);
    // Seen edge-on (or with no area) the rectangle has no face to hit.
    if (std::abs(facing) <= 1e-4f * normal.Length()) {
        return false;
    }
    float distance = Vec3::Dot(normal, corners[0] - ray.origin) / facing;
    if (distance < 0.0f) {
        return false;
    }
    Vec3 offset = ray.GetPoint(distance) - corners[0];
    float u = Vec3::Dot(offset, right) / right.SqrLength();
    float v = Vec3::Dot(offset, up) / up.SqrLength();
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

}  // namespace

void EventSystem::RaycastAll(Vec2 point, std::vector<UiRaycastHit>& hits) const {
    hits.clear();
    Scene* scene = _world.ActiveScene();
    if (!scene) {
        return;
    }
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(*scene);
    // World-space canvases are drawn first, behind the screen-space ones.
    for (Canvas* canvas : canvases) {
        Camera* camera = canvas->WorldCamera();
        if (canvas->RenderMode() != CanvasRenderMode::WorldSpace || !camera ||
            !camera->IsActiveAndEnabled()) {
            continue;
        }
        Ray ray = camera->ScreenPointToRay(point);
        const GameObject* tested = nullptr;
        canvas->GetGameObject()->VisitHierarchy(false, [&](Component& component) {
            GameObject* object = component.GetGameObject();
            if (object == tested || !IsTarget(component)) {
                return true;
            }
            tested = object;
            auto* rect = object->GetComponent<RectTransform>();
            if (rect && RayMeetsRect(ray, *rect) && CanvasGroup::BlocksRaycastsOf(*object)) {
                hits.push_back(UiRaycastHit{object, canvas});
            }
            return true;
        });
    }
    for (Canvas* canvas : canvases) {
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
