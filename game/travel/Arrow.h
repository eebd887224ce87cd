#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/di/InjectedMono.h"
#include "game/travel/EvaluateSlider.h"

namespace isles {

class Image;
class RectTransform;
struct OnStartLevel;

// The arrow of the aiming slider. While the character sits in a cannon the power bar is shown and
// the arrow slides back and forth along it, a second each way; a tap stops it, and where it stands
// (from 0 at the low end to 1 at the high end, at least 0.4) decides how far the shot flies.
class Arrow final : public InjectedMono {
public:
    static void Describe(ClassInfo<Arrow>& c);

    // The weakest shot the slider gives, however early or late the tap.
    static constexpr float kMinimumValue = 0.4f;
    // Seconds of one move along the bar.
    static constexpr float kMoveSeconds = 1.0f;

    void OnSyncStart() override;
    // A tap stops the slide, once the level has been started.
    void Update() override;

    // A shot is being prepared: the bar is shown and the arrow starts sliding.
    void StartSlide(EvaluateSlider obj);
    // The level has been started from the start menu: taps count from now on.
    void OnStartLevel(isles::OnStartLevel obj);
    // Shows or hides the bar's zones and the arrow.
    void ShowAllUiElements(bool value);
    // The slide: from the low end up, back down, and so on until stopped.
    Routine MoveViaSlider();
    // Reads the arrow's place, announces the shot with it and hides the bar. Nothing while no
    // slide runs.
    void StopSlide();

    // Whether the slide runs.
    bool Sliding() const;
    bool Started() const { return start; }
    int Direction() const { return direction; }
    // The arrow's place along the bar, from 0 at the low end to 1 at the high end.
    float Place() const;

private:
    Image* _image = nullptr;
    std::vector<Image*> _zones;
    RectTransform* _startPos = nullptr;
    RectTransform* _endPos = nullptr;
    int direction = 1;
    Tween _tweener;
    RoutineHandle _routine;
    bool start = false;
    EvaluateSlider _slider;
};

}  // namespace isles
