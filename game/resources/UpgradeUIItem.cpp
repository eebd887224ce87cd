#include "game/resources/UpgradeUIItem.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace isles {

void UpgradeUIItem::Describe(ClassInfo<UpgradeUIItem>& c) {
    c.Base<Component>();
    c.Field("_image", &UpgradeUIItem::_image);
    c.Field("_count", &UpgradeUIItem::_count);
    c.Field("_localScale", &UpgradeUIItem::_localScale);
    c.Command("SaveScale", &UpgradeUIItem::SaveScale);
}

void UpgradeUIItem::Awake() {
    GetTransform()->SetLocalScale(_localScale);
}

void UpgradeUIItem::UpdateImage(const std::string& sprite) {
    if (_image) {
        _image->SetSprite(sprite);
    }
}

void UpgradeUIItem::UpdateCount(int count) {
    if (_count) {
        _count->SetText(std::to_string(count));
    }
}

void UpgradeUIItem::SaveScale() {
    _localScale = GetTransform()->LocalScale();
}

}  // namespace isles
