#include "game/resources/GameplayCanvasItem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace isles {

void GameplayCanvasItem::Describe(ClassInfo<GameplayCanvasItem>& c) {
    c.Base<InjectedMono>();
    c.GetChild("_resourceCountUI", &GameplayCanvasItem::_resourceCountUI);
    c.Field("_resourceType", &GameplayCanvasItem::_resourceType);
    c.Field("_bounce", &GameplayCanvasItem::_bounce);
    c.Field("_bounceSeconds", &GameplayCanvasItem::_bounceSeconds);
    c.Field("_fullColor", &GameplayCanvasItem::_fullColor);
    c.Field("_fullBadge", &GameplayCanvasItem::_fullBadge);
}

void GameplayCanvasItem::ChangeValue(int resourceCount, int limiter) {
    if (_resourceCountUI) {
        _resourceCountUI->SetText(fmt::format("{}/{}", resourceCount, limiter));
    }
    Transform* transform = GetTransform();
    Image* panel = GetComponent<Image>();
    if (_shown < 0) {
        _rest = transform->LocalScale();
        _emptyColor = panel ? panel->GetColor() : Color{};
    }
    const bool full = limiter > 0 && resourceCount >= limiter;
    if (panel) {
        panel->SetColor(full ? _fullColor : _emptyColor);
    }
    if (_fullBadge) {
        _fullBadge->SetActive(full);
    }
    if (_shown >= 0 && resourceCount != _shown && _bounceSeconds > 0.0f) {
        // Each bounce starts from the counter's own scale, however far the last one had gone.
        _bounceTween.Kill();
        transform->SetLocalScale(_rest);
        Ref<Transform> moved(transform);
        Vec3 rest = _rest;
        float back = _bounceSeconds * 0.5f;
        _bounceTween = Tweens::Scale(transform, _rest * _bounce, back)
                           .SetEase(Ease::OutQuad)
                           .OnComplete([moved, rest, back] {
                               if (Transform* t = moved.Get()) {
                                   Tweens::Scale(t, rest, back).SetEase(Ease::InQuad);
                               }
                           });
    }
    _shown = resourceCount;
}

}  // namespace isles
