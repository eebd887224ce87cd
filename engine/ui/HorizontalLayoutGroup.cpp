#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace isles {

void HorizontalLayoutGroup::Describe(ClassInfo<HorizontalLayoutGroup>& c) {
    c.Base<Component>().Builtin();
    c.Field("_spacing", &HorizontalLayoutGroup::_spacing);
    c.Field("_padding", &HorizontalLayoutGroup::_padding);
    c.Field("_childAlignment", &HorizontalLayoutGroup::_childAlignment);
}

void HorizontalLayoutGroup::Awake() {
    if (!GetComponent<RectTransform>()) {
        GetGameObject()->AddComponent<RectTransform>();
    }
}

void HorizontalLayoutGroup::Arrange() {
    RectTransform* row = GetComponent<RectTransform>();
    if (!row) {
        return;
    }
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform()->Children()) {
        GameObject* object = child->GetGameObject();
        if (object->ActiveSelf() && !object->IsDestroyMarked()) {
            if (auto* rect = object->GetComponent<RectTransform>()) {
                children.push_back(rect);
            }
        }
    }
    if (children.empty()) {
        return;
    }
    std::vector<Vec2> sizes;
    float width = _spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        sizes.push_back(child->Size());
        width += sizes.back().x;
    }
    Rect area = row->LocalRect();
    float left = area.x + _padding.left;
    float bottom = area.y + _padding.bottom;
    float innerWidth = area.width - _padding.left - _padding.right;
    float innerHeight = area.height - _padding.top - _padding.bottom;
    Vec2 align = AlignmentOf(_childAlignment);
    // Positions below are relative to the row's top-left corner, where every child is anchored.
    Vec2 corner{area.x, area.y + area.height};
    float x = left + (innerWidth - width) * align.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        Vec2 size = sizes[i];
        float y = bottom + (innerHeight - size.y) * align.y;
        Vec2 pivot = child->Pivot();
        child->SetShape({0.0f, 1.0f}, {0.0f, 1.0f}, pivot, size);
        child->SetAnchoredPosition(Vec2{x + size.x * pivot.x, y + size.y * pivot.y} - corner);
        x += size.x + _spacing;
    }
}

}  // namespace isles
