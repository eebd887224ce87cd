#include "game/resources/UpgradeUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace isles {

void UpgradeUI::Describe(ClassInfo<UpgradeUI>& c) {
    c.Base<Component>();
}

void UpgradeUI::Awake() {
    _rectTransform = GetComponent<RectTransform>();
    if (_rectTransform) {
        _scaleDelta = _rectTransform->SizeDelta();
    }
}

void UpgradeUI::ChangeSizeDelta(int itemsCount) {
    if (_rectTransform) {
        _rectTransform->SetSizeDelta(
            {_scaleDelta.x + kWidthPerItem * static_cast<float>(itemsCount - 1), _scaleDelta.y});
    }
}

}  // namespace isles
