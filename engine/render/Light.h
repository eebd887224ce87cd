#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

// The sun: a directional light shining along its object's forward axis.
class Light final : public Component {
public:
    static void Describe(ClassInfo<Light>& c);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    bool Shadows() const { return _shadows; }
    void SetShadows(bool shadows) { _shadows = shadows; }
    // The direction the light travels, in the world.
    Vec3 Direction() const;

private:
    Color _color = Color(1.0f, 0.96f, 0.84f, 1.0f);
    float _intensity = 1.0f;
    bool _shadows = true;
};

}  // namespace isles
