#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

class Image;
class Text;

// One line of a price canvas: the kind's picture and the number of pieces still needed.
class UpgradeUIItem final : public Component {
public:
    static void Describe(ClassInfo<UpgradeUIItem>& c);

    UpgradeUIItem() = default;
    UpgradeUIItem(const UpgradeUIItem& other)
        : Component(other), _image(other._image), _count(other._count), _localScale(other._localScale) {}

    // A new item takes its saved local scale.
    void Awake() override;

    void UpdateImage(const std::string& sprite);
    // Writes the count as a plain decimal number.
    void UpdateCount(int count);
    // Keeps the current local scale as the one new items take (an editor command).
    void SaveScale();

    Image* GetImage() const { return _image; }
    Text* GetCount() const { return _count; }

private:
    Image* _image = nullptr;
    Text* _count = nullptr;
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
};

}  // namespace isles
