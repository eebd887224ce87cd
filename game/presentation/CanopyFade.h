#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace isles {

class Renderer;
class Transform;

// Keeps the character in sight behind tall things: while the object's drawing stands between the
// main camera and the character (or the character stands inside it, under a canopy), the object
// fades to a see-through alpha, and it comes back once the character is in the open again. One
// box test per frame; the fade and its speed are content.
class CanopyFade final : public Component {
public:
    static void Describe(ClassInfo<CanopyFade>& c);

    CanopyFade() = default;
    CanopyFade(const CanopyFade& other)
        : Component(other), _fadedAlpha(other._fadedAlpha), _fadeSeconds(other._fadeSeconds) {}

    void Start() override;
    void LateUpdate() override;

    // The alpha the object is drawn with now (1: solid).
    float Alpha() const { return _alpha; }
    // True when a line from the main camera to the character's body meets the object's box.
    bool HidesCharacter() const;

private:
    void SetAlpha(float alpha);

    // How see-through the object gets, and how long a fade takes from solid to that alpha.
    float _fadedAlpha = 0.35f;
    float _fadeSeconds = 0.25f;
    Renderer* _renderer = nullptr;
    // A handle: the character may go before the object does.
    Ref<Transform> _character;
    float _alpha = 1.0f;
};

}  // namespace isles
