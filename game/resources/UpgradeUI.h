#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

class RectTransform;

// The panel behind a price canvas's items. It widens by kWidthPerItem for every item past the
// first, from the size it was authored with.
class UpgradeUI final : public Component {
public:
    static void Describe(ClassInfo<UpgradeUI>& c);

    static constexpr float kWidthPerItem = 6.0f;

    UpgradeUI() = default;
    UpgradeUI(const UpgradeUI& other) : Component(other) {}

    // Remembers the panel's rectangle and its authored size.
    void Awake() override;
    // Authored width + kWidthPerItem x (itemsCount - 1), authored height.
    void ChangeSizeDelta(int itemsCount);

private:
    RectTransform* _rectTransform = nullptr;
    Vec2 _scaleDelta;
};

}  // namespace isles
