#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace isles {

class CanvasGroup;
class Image;
class Transform;

// The small health bar floating above the character, enemies, the dragon and some resource
// objects, on a world-space canvas. Its owners fade it in and out and set its fill; while it is
// visible at all it keeps its face turned to the main camera.
class HealthView final : public Component {
public:
    static void Describe(ClassInfo<HealthView>& c);

    // Fades the whole bar in (true) or out (false) over half a second, from its current alpha.
    void SwitchCanvasGroupState(bool value);
    // Moves the fill to value (a fraction of full health; shown limited to 0..1) over a tenth of a
    // second at even speed, from the current fill.
    void ChangeImageValue(float value);

    // Finds the main camera to face.
    void Start() override;
    // Turns the bar to the camera unless it is fully faded out.
    void Update() override;

private:
    CanvasGroup* _canvasGroup = nullptr;
    Image* _image = nullptr;
    // A handle: the camera may go before the bar does.
    Ref<Transform> _cameraTransform;
};

}  // namespace isles
