#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

class Animator;
struct FinishSignal;

// The princess at the tower: she dances as soon as the level is finished.
class Princess final : public InjectedMono {
public:
    static void Describe(ClassInfo<Princess>& c);

    // Animator identifier of the "Dance" trigger.
    static const int Dance;

    // Subscribes to the finish signal.
    void OnSyncStart() override;
    void OnFinish(FinishSignal obj);

private:
    Animator* _animator = nullptr;
};

}  // namespace isles
