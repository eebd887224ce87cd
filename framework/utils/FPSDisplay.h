#pragma once

#include <string>

#include "engine/core/Component.h"

namespace isles {

// A diagnostic readout of the frame time and frame rate, in dark blue along the top edge of the
// screen. It shows through a Text on its own object (added, with a RectTransform, when missing), so
// it belongs directly under a screen-space canvas.
class FPSDisplay final : public Component {
public:
    static void Describe(ClassInfo<FPSDisplay>& c) { c.Base<Component>(); }

    // The smoothed frame time in seconds: each frame it moves a tenth of the way to the real
    // (unscaled) frame time.
    float deltaTime = 0.0f;

    // The readout, such as "16.7 ms (60 fps)".
    std::string Label() const;

    void Awake() override;
    void Update() override;

private:
    // Writes the readout into the Text, in a strip across the top of the screen whose height, and
    // font size, is 2% of the screen's height in whole pixels.
    void Show();
};

}  // namespace isles
