#pragma once

#include "engine/core/Component.h"
#include "framework/flow/UiProgressData.h"

namespace isles {

class RectTransform;
class Text;

// A progress bar between two level numbers: the filled bar's width is its full width times the
// progress.
class UiProgressViewBar : public Component {
public:
    static void Describe(ClassInfo<UiProgressViewBar>& c);

    // Takes the bar's width as authored as its full width.
    void Awake() override;
    // Sets the bar's width from the progress (its height kept) and the two level numbers.
    void UpdateData(const UiProgressData& data);

private:
    Text* _currentLevelText = nullptr;
    Text* _nextLevelText = nullptr;
    RectTransform* _bar = nullptr;
    float _totalBarLength = 0.0f;
};

}  // namespace isles
