#include "game/presentation/Pulse.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace isles {

void Pulse::Describe(ClassInfo<Pulse>& c) {
    c.Base<Component>();
    c.Field("_peak", &Pulse::_peak);
    c.Field("_period", &Pulse::_period);
    c.Field("_delay", &Pulse::_delay);
}

void Pulse::Awake() {
    _rest = GetTransform()->LocalScale();
}

void Pulse::OnEnable() {
    if (_period > 0.0f) {
        Swell(true, _delay);
    }
}

void Pulse::OnDisable() {
    _tween.Kill();
    GetTransform()->SetLocalScale(_rest);
}

void Pulse::Swell(bool out, float delay) {
    Ref<Pulse> self(this);
    _tween = Tweens::Scale(GetTransform(), out ? _rest * _peak : _rest, _period * 0.5f)
                 .SetEase(Ease::InOutSine)
                 .SetDelay(delay)
                 .OnComplete([self, out] {
                     if (Pulse* pulse = self.Get(); pulse && pulse->IsActiveAndEnabled()) {
                         pulse->Swell(!out, 0.0f);
                     }
                 });
}

}  // namespace isles
