#pragma once

#include <cstdint>
#include <vector>

#include "framework/runtime/IClock.h"
#include "framework/runtime/IMissingHandler.h"
#include "framework/runtime/IUpdater.h"
#include "framework/runtime/SystemClock.h"

namespace isles {

class SavableAPI;
class TimeService;

// Notices each frame how long the game has been away since its previous frame, across runs too:
// the last frame's local date and time is kept in the save store, so the first frame of a run
// reports how long the game was closed. Gaps of more than one second go to the handlers.
// The store, the time service and the clock must outlive the detector.
class MissingDetector final : public IUpdater {
public:
    // Registers with timeService, so that OnUpdate runs once per frame from now on; saveId is the
    // long id of the last frame's moment.
    MissingDetector(SavableAPI& savableApi, TimeService& timeService, std::uint16_t saveId,
                    const IClock& clock = SystemClock::Instance());
    // Leaves the time service, which would otherwise keep ticking a detector that is gone.
    ~MissingDetector() override;
    MissingDetector(const MissingDetector&) = delete;
    MissingDetector& operator=(const MissingDetector&) = delete;

    // Appends the handler (the same one may be added twice and is then told twice).
    void Register(IMissingHandler* handler);
    // Removes the handler's first registration, if any.
    void UnRegister(IMissingHandler* handler);
    // Compares now with the stored moment of the previous frame, reports a gap of more than a
    // second and stores now. deltaTime is not used: the game's clock stops while it is away.
    void OnUpdate(float deltaTime) override;
    // Tells every handler, in registration order. A handler removed during the walk at or before
    // the current position makes the walk skip the one that moves into it.
    void FireMissingEvent(double secondsMissing);

private:
    SavableAPI& _savableApi;
    TimeService& _timeService;
    const IClock& _clock;
    std::uint16_t _id;
    std::vector<IMissingHandler*> _list;
};

}  // namespace isles
