#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace isles {

void RectTransform::Describe(ClassInfo<RectTransform>& c) {
    c.Base<Component>().Builtin();
    c.Field("_anchorMin", &RectTransform::_anchorMin);
    c.Field("_anchorMax", &RectTransform::_anchorMax);
    c.Field("_pivot", &RectTransform::_pivot);
    c.Field("_anchoredPosition", &RectTransform::_anchoredPosition);
    c.Field("_sizeDelta", &RectTransform::_sizeDelta);
}

void RectTransform::Awake() {
    // Children placed before this rectangle existed measured from their parent's origin; now they
    // are measured from its anchors.
    Reshape([] {});
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        return {};
    }
    Rect area = parent->LocalRect();
    return {area.x + area.width * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
            area.y + area.height * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
}

void RectTransform::Sync() const {
    Transform* transform = GetTransform();
    Vec3 local = transform->LocalPosition();
    Vec2 xy{local.x, local.y};
    const Placement& last = _placement.value;
    Transform* parent = transform->Parent();
    std::uint64_t parentId = parent ? parent->InstanceId() : 0;
    // Before its first placement an element under a rectangle is placed by its own fields; one
    // under a plain Transform keeps where its Transform is.
    bool moved = last.placed ? parentId != last.parentId || xy != last.local : ParentRect() == nullptr;
    if (moved) {
        _anchoredPosition = xy - AnchorReference();
    }
    Place();
}

void RectTransform::Place() const {
    Transform* transform = GetTransform();
    Vec2 xy = AnchorReference() + _anchoredPosition;
    Vec3 local = transform->LocalPosition();
    if (local.x != xy.x || local.y != xy.y) {
        transform->SetLocalPosition({xy.x, xy.y, local.z});
    }
    Transform* parent = transform->Parent();
    _placement.value = Placement{true, xy, parent ? parent->InstanceId() : 0};
}

void RectTransform::EnsurePlaced() const {
    if (Canvas* canvas = GetCanvas()) {
        canvas->Refresh();
    }
    // Placed elements keep their Transforms up to date as they change; only an element that was
    // never placed (never active yet) may have a Transform that says nothing of its rectangle.
    for (const RectTransform* rect = this; rect; rect = rect->ParentRect()) {
        if (!rect->_placement.value.placed) {
            rect->Sync();
        }
    }
}

template <typename F>
void RectTransform::Reshape(F&& change) {
    // Sizes never depend on positions, so the order of the syncs and placements does not matter.
    std::vector<RectTransform*> below = GetGameObject()->GetComponentsInChildren<RectTransform>(true);
    for (RectTransform* rect : below) {
        rect->Sync();
    }
    change();
    for (RectTransform* rect : below) {
        rect->Place();
    }
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    SetShape(anchor, _anchorMax, _pivot, _sizeDelta);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    SetShape(_anchorMin, anchor, _pivot, _sizeDelta);
}

void RectTransform::SetPivot(Vec2 pivot) {
    SetShape(_anchorMin, _anchorMax, pivot, _sizeDelta);
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    SetShape(_anchorMin, _anchorMax, _pivot, sizeDelta);
}

void RectTransform::SetShape(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && pivot == _pivot && sizeDelta == _sizeDelta) {
        return;
    }
    Reshape([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
        _pivot = pivot;
        _sizeDelta = sizeDelta;
    });
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Sync();
    _anchoredPosition = position;
    Place();
}

Vec3 RectTransform::AnchoredPosition3D() const {
    Vec2 position = AnchoredPosition();
    return {position.x, position.y, GetTransform()->LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 position) {
    SetAnchoredPosition({position.x, position.y});
    Vec3 local = GetTransform()->LocalPosition();
    GetTransform()->SetLocalPosition({local.x, local.y, position.z});
}

Vec2 RectTransform::Size() const {
    Vec2 size = _sizeDelta;
    if (const RectTransform* parent = ParentRect()) {
        Vec2 region = parent->Size();
        size += Vec2{region.x * (_anchorMax.x - _anchorMin.x), region.y * (_anchorMax.y - _anchorMin.y)};
    }
    return size;
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeDelta(_sizeDelta + (size - Size()));
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    EnsurePlaced();
    Rect r = LocalRect();
    const Transform* t = GetTransform();
    return {t->TransformPoint({r.x, r.y, 0.0f}), t->TransformPoint({r.x, r.y + r.height, 0.0f}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            t->TransformPoint({r.x + r.width, r.y, 0.0f})};
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* outermost = nullptr;
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        if (Canvas* canvas = t->GetGameObject()->GetComponent<Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost;
}

namespace {

// The smallest rectangle around the x and y of four points.
Rect Bounds(const std::array<Vec3, 4>& points) {
    Vec2 min{points[0].x, points[0].y};
    Vec2 max = min;
    for (const Vec3& p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min, max);
}

}  // namespace

std::optional<Rect> RectTransform::CanvasRect() const {
    Canvas* canvas = GetCanvas();
    if (!canvas) {
        return std::nullopt;
    }
    std::array<Vec3, 4> corners = WorldCorners();
    for (Vec3& corner : corners) {
        corner = canvas->GetTransform()->InverseTransformPoint(corner);
    }
    return Bounds(corners);
}

std::optional<Rect> RectTransform::ScreenRect() const {
    Canvas* canvas = GetCanvas();
    if (!canvas || canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) {
        return std::nullopt;
    }
    return Bounds(WorldCorners());
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
    Canvas* canvas = GetCanvas();
    if (!canvas || canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) {
        return false;
    }
    EnsurePlaced();
    return ContainsPlacedPoint(point);
}

bool RectTransform::ContainsPlacedPoint(Vec2 point) const {
    // Into the element's own space, so that a turned or scaled element is hit on its true shape.
    const Transform* t = GetTransform();
    Vec3 local = t->InverseTransformPoint({point.x, point.y, t->Position().z});
    return LocalRect().Contains({local.x, local.y});
}

}  // namespace isles
