#include "game/resources/ResourcesView.h"

namespace isles {

void ResourcesView::Describe(ClassInfo<ResourcesView>& c) {
    c.Base<ConfigAsset>();
    c.Field("views", &ResourcesView::views);
}

std::string ResourcesView::ReturnSpriteByType(ResourceType type) const {
    for (const ResourceView& view : views) {
        if (view.resourceType == type) {
            return view.Sprite;
        }
    }
    return {};
}

}  // namespace isles
