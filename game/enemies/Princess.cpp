#include "game/enemies/Princess.h"

#include "engine/anim/Animator.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/SignalBus.h"

namespace isles {

const int Princess::Dance = Animator::StringToHash("Dance");

void Princess::Describe(ClassInfo<Princess>& c) {
    c.Base<InjectedMono>();
    c.Get("_animator", &Princess::_animator);
}

void Princess::OnSyncStart() {
    _signalBus->Sub<&Princess::OnFinish>(this);
}

void Princess::OnFinish(FinishSignal) {
    if (_animator) {
        _animator->SetTrigger(Dance);
    }
}

}  // namespace isles
