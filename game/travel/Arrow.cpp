#include "game/travel/Arrow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/signals/OnStartLevel.h"
#include "framework/signals/SignalBus.h"
#include "game/travel/ShootWithSliderValue.h"

namespace isles {

void Arrow::Describe(ClassInfo<Arrow>& c) {
    c.Base<InjectedMono>();
    c.Get("_image", &Arrow::_image);
    c.Field("_zones", &Arrow::_zones);
    c.Field("_startPos", &Arrow::_startPos);
    c.Field("_endPos", &Arrow::_endPos);
    c.Sub<&Arrow::StartSlide>("StartSlide");
    c.Sub<&Arrow::OnStartLevel>("OnStartLevel");
}

void Arrow::OnSyncStart() {
    ShowAllUiElements(false);
}

void Arrow::OnStartLevel(isles::OnStartLevel) {
    start = true;
}

void Arrow::Update() {
    if (start && Input::Current().PointerDown()) {
        StopSlide();
    }
}

void Arrow::StartSlide(EvaluateSlider obj) {
    ShowAllUiElements(true);
    // A second shot prepared while one slide runs restarts the slide rather than running two.
    StopRoutine(_routine);
    _tweener.Kill();
    _slider = std::move(obj);
    _routine = StartRoutine(MoveViaSlider());
}

void Arrow::ShowAllUiElements(bool value) {
    for (Image* zone : _zones) {
        if (zone) {
            zone->SetEnabled(value);
        }
    }
    if (_image) {
        _image->SetEnabled(value);
    }
}

Routine Arrow::MoveViaSlider() {
    Transform* arrow = GetTransform();
    Vec3 low = _startPos ? _startPos->GetTransform()->Position() : arrow->Position();
    Vec3 high = _endPos ? _endPos->GetTransform()->Position() : arrow->Position();
    arrow->SetPosition(low);
    while (true) {
        direction = 1;
        _tweener = Tweens::Move(arrow, high, kMoveSeconds).SetEase(Ease::Linear);
        co_await WaitSeconds{kMoveSeconds};
        direction = -1;
        _tweener = Tweens::Move(arrow, low, kMoveSeconds).SetEase(Ease::Linear);
        co_await WaitSeconds{kMoveSeconds};
    }
}

float Arrow::Place() const {
    float p = _tweener.ElapsedPercentage();
    return direction == 1 ? p : 1.0f - p;
}

bool Arrow::Sliding() const {
    return _routine.IsValid() && GetWorld().Routines().IsRunning(_routine);
}

void Arrow::StopSlide() {
    if (!Sliding()) {
        return;
    }
    StopRoutine(_routine);
    _routine = {};
    float value = std::max(Place(), kMinimumValue);
    // Only the arrow's own move is stopped: it freezes where it stands, and everything else in
    // motion (pieces landing on the stack or flying to a taker, fades, a regrowing tree) goes on.
    _tweener.Kill();
    _signalBus->Fire(ShootWithSliderValue(value, _slider.player, _slider.data));
    ShowAllUiElements(false);
}

}  // namespace isles
