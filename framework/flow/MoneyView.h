#pragma once

#include "framework/di/InjectedMono.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/OnStartLevel.h"

namespace isles {

class GameObject;

// The money panel of the level screen: hidden until the player starts the level, hidden again
// when the level ends.
class MoneyView : public InjectedMono {
public:
    static void Describe(ClassInfo<MoneyView>& c);

    void OnSyncStart() override;
    // Shows the panel.
    void OnStart(OnStartLevel obj);
    // Hides the panel, whatever the outcome.
    void OnFinishLevel(FinishSignal obj);

private:
    GameObject* _root = nullptr;
};

}  // namespace isles
