#include "game/resources/GameplayCanvasItem.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"

namespace isles {

void GameplayCanvasItem::Describe(ClassInfo<GameplayCanvasItem>& c) {
    c.Base<InjectedMono>();
    c.GetChild("_resourceCountUI", &GameplayCanvasItem::_resourceCountUI);
    c.Field("_resourceType", &GameplayCanvasItem::_resourceType);
}

void GameplayCanvasItem::ChangeValue(int resourceCount, int limiter) {
    if (_resourceCountUI) {
        _resourceCountUI->SetText(fmt::format("{}/{}", resourceCount, limiter));
    }
}

}  // namespace isles
