#pragma once

#include "engine/core/Component.h"
#include "framework/flow/UiProgressData.h"

namespace isles {

class GameObject;
class UiProgressViewBar;

// A panel with a level progress bar, shown and filled by whoever drives it.
class UiProgressView : public Component {
public:
    static void Describe(ClassInfo<UiProgressView>& c);

    // Shows or hides the panel as the data says, then updates the bar.
    void SignalOnEvent(const UiProgressData& data);

private:
    GameObject* _panel = nullptr;
    UiProgressViewBar* _viewBar = nullptr;
};

}  // namespace isles
