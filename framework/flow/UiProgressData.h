#pragma once

namespace isles {

// What a progress panel shows: whether it is visible, how far the bar is filled (0 to 1) and the
// two level numbers at its ends.
struct UiProgressData {
    bool IsActiveView = false;
    float ProgressProc = 0.0f;
    int CurrentLevel = 0;
    int NextLevel = 0;
};

}  // namespace isles
