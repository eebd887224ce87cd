#pragma once

#include <nlohmann/json.hpp>

#include "framework/signals/ISignal.h"

namespace isles {

// The level is over: won or lost, with the points it earned.
struct FinishSignal : ISignal {
    bool IsWin = false;
    int AmountOfPoints = 0;
    // Whether the finish screen shows the points.
    bool ShowPoints = false;

    FinishSignal() = default;
    FinishSignal(bool isWin, int amountOfPoints, bool showPoints)
        : IsWin(isWin), AmountOfPoints(amountOfPoints), ShowPoints(showPoints) {}

    nlohmann::json ToJson() const {
        return {{"IsWin", IsWin}, {"AmountOfPoints", AmountOfPoints}, {"ShowPoints", ShowPoints}};
    }
};

}  // namespace isles
