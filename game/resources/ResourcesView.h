#pragma once

#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "game/resources/ResourceType.h"

namespace isles {

// The picture that stands for one kind of piece on the price canvases.
struct ResourceView {
    ResourceType resourceType = ResourceType::Wood;
    // An interface picture name ("wood", "stone", "coal").
    std::string Sprite;

    static void Describe(RecordInfo<ResourceView>& r) {
        r.Field("resourceType", &ResourceView::resourceType).Field("Sprite", &ResourceView::Sprite);
    }
};

// The pictures of the kinds of pieces, shared by every price canvas.
class ResourcesView final : public ConfigAsset {
public:
    static void Describe(ClassInfo<ResourcesView>& c);

    // The picture of the first entry of that kind; empty (no picture) when there is none.
    std::string ReturnSpriteByType(ResourceType type) const;

    std::vector<ResourceView> views;
};

}  // namespace isles
