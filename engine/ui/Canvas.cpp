#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace isles {

void Canvas::Describe(ClassInfo<Canvas>& c) {
    c.Base<Component>().Builtin();
    c.Field("_renderMode", &Canvas::_renderMode);
    c.Field("_sortingOrder", &Canvas::_sortingOrder);
    c.Field("_worldCamera", &Canvas::_worldCamera);
    c.Field("_scaleMode", &Canvas::_scaleMode);
    c.Field("_referenceResolution", &Canvas::_referenceResolution);
    c.Field("_screenMatch", &Canvas::_screenMatch);
    c.Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight);
    c.Field("_scaleFactor", &Canvas::_scaleFactor);
}

void Canvas::Awake() {
    Refresh();
}

Camera* Canvas::WorldCamera() const {
    return _worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    _renderMode = mode;
    Refit();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    _scaleMode = mode;
    Refit();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    _referenceResolution = resolution;
    Refit();
}

void Canvas::SetScreenMatch(CanvasScreenMatch match) {
    _screenMatch = match;
    Refit();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = match;
    Refit();
}

void Canvas::SetConstantScaleFactor(float scale) {
    _scaleFactor = scale;
    Refit();
}

void Canvas::Refit() {
    _fit.value.done = false;
    Refresh();
}

Vec2 Canvas::ScreenSize() const {
    if (const EventSystem* events = GetWorld().GetSystem<EventSystem>()) {
        return events->ScreenSize();
    }
    return _referenceResolution;
}

float Canvas::ScaleFactor() const {
    if (_renderMode == CanvasRenderMode::WorldSpace) {
        return 1.0f;
    }
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    }
    Vec2 screen = ScreenSize();
    Vec2 reference = _referenceResolution;
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    if (_screenMatch == CanvasScreenMatch::Expand) {
        return std::min(screen.x / reference.x, screen.y / reference.y);
    }
    // A blend of logarithms: halfway on a screen twice as wide as the reference and as tall, the
    // scale is the square root of 2 rather than 1.5, the same for either side.
    float byWidth = std::log2(screen.x / reference.x);
    float byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * Clamp01(_matchWidthOrHeight));
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        if (t->GetGameObject()->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    // Every component of the scene is looked at: a comparison of class descriptions is much
    // cheaper than a cast (Canvas has no subclasses).
    static const ClassInfoBase& canvasClass = ClassRegistry::Of<Canvas>();
    std::vector<Canvas*> canvases;
    scene.VisitHierarchy(false, [&](Component& component) {
        if (&component.Class() == &canvasClass) {
            auto& canvas = static_cast<Canvas&>(component);
            if (canvas.Enabled() && canvas.IsRootCanvas()) {
                canvases.push_back(&canvas);
            }
        }
        return true;
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return canvases;
}

void Canvas::Refresh() {
    if (_renderMode != CanvasRenderMode::ScreenSpaceOverlay || !IsRootCanvas()) {
        return;
    }
    Vec2 screen = ScreenSize();
    float scale = ScaleFactor();
    Fit& fit = _fit.value;
    if (fit.done && fit.screen == screen && fit.scale == scale) {
        return;
    }
    fit = Fit{true, screen, scale};
    bool badReference = _scaleMode == CanvasScaleMode::ScaleWithScreenSize &&
                        (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f);
    bool badConstant = _scaleMode == CanvasScaleMode::ConstantPixelSize && _scaleFactor <= 0.0f;
    if (badReference || badConstant) {
        Log::Error(
            "Canvas on '{}': the reference resolution and the scale factor must be positive; the "
            "canvas is drawn unscaled until they are.",
            GetGameObject()->Name());
    }
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        rect = GetGameObject()->AddComponent<RectTransform>();
    }
    // The Transform first: the canvas's rectangle has no parent rectangle, so it takes its position
    // from the Transform when it is reshaped.
    Transform* transform = GetTransform();
    transform->SetPositionAndRotation({screen.x * 0.5f, screen.y * 0.5f, 0.0f}, Quat::Identity());
    Vec3 above = transform->Parent() ? transform->Parent()->LossyScale() : Vec3::One();
    auto part = [scale](float parentScale) { return parentScale != 0.0f ? scale / parentScale : scale; };
    transform->SetLocalScale({part(above.x), part(above.y), part(above.z)});
    rect->SetShape({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, screen / scale);
}

}  // namespace isles
