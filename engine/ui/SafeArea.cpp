#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace isles {

void SafeArea::Describe(ClassInfo<SafeArea>& c) {
    c.Base<Component>().Builtin();
    c.Field("_top", &SafeArea::_top);
    c.Field("_bottom", &SafeArea::_bottom);
}

void SafeArea::Awake() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        Log::Warning("SafeArea on '{}' has no RectTransform to keep clear of the edges",
                     GetGameObject()->Name());
        return;
    }
    Vec2 position = rect->AnchoredPosition();
    float low = rect->AnchorMin().y;
    float high = rect->AnchorMax().y;
    if (low == 1.0f && high == 1.0f) {
        position.y -= _top;
    } else if (low == 0.0f && high == 0.0f) {
        position.y += _bottom;
    } else if (low == 0.0f && high == 1.0f) {
        // Both edges move in; the pivot's place between them follows.
        float pivot = rect->Pivot().y;
        Vec2 size = rect->SizeDelta();
        rect->SetSizeDelta({size.x, size.y - _top - _bottom});
        position.y += _bottom * (1.0f - pivot) - _top * pivot;
    }
    rect->SetAnchoredPosition(position);
}

}  // namespace isles
