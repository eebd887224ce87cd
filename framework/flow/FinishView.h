#pragma once

#include "engine/ui/EventList.h"
#include "framework/di/InjectedMono.h"

namespace isles {

class GameObject;
class Text;

// One of the level's end panels (won or lost): hidden from the start until shown with the reward
// and the level label. Its button runs the actions wired to the panel.
class FinishView : public InjectedMono {
public:
    static void Describe(ClassInfo<FinishView>& c);

    // Hides the panel.
    void OnSyncStart() override;
    // Shows the panel, the reward element only when showEarn, the reward amount as a short money
    // label and "Level " with the level number. Elements the panel lacks are skipped.
    void Show(bool showEarn, int amountEarn);
    // Runs the actions wired to the panel; the handler of its button.
    void OnCollect();

    // The panel itself.
    GameObject* View() const { return _view; }

private:
    GameObject* _earn = nullptr;
    Text* _earnText = nullptr;
    Text* _levelText = nullptr;
    GameObject* _view = nullptr;
    EventList _onPress;
};

}  // namespace isles
