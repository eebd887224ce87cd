#include "framework/runtime/MissingDetector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/runtime/StoredMoment.h"
#include "framework/runtime/TimeService.h"
#include "framework/savable/SavableAPI.h"

namespace isles {

MissingDetector::MissingDetector(SavableAPI& savableApi, TimeService& timeService, std::uint16_t saveId,
                                 const IClock& clock)
    : _savableApi(savableApi), _timeService(timeService), _clock(clock), _id(saveId) {
    _timeService.Register(this);
}

MissingDetector::~MissingDetector() {
    _timeService.UnRegister(this);
}

void MissingDetector::Register(IMissingHandler* handler) {
    if (!handler) {
        Log::Error("MissingDetector.Register was given no handler; nothing was added");
        return;
    }
    _list.push_back(handler);
}

void MissingDetector::UnRegister(IMissingHandler* handler) {
    auto found = std::find(_list.begin(), _list.end(), handler);
    if (found != _list.end()) {
        _list.erase(found);
    }
}

void MissingDetector::OnUpdate(float /*deltaTime*/) {
    DateTime now = _clock.Now();
    DateTime last = ReadStoredMoment(_savableApi, _id, now);
    // A clock moved back gives a negative gap, which passes silently like a short one.
    double gap = now.SecondsSince(last);
    if (gap > 1.0) {
        FireMissingEvent(gap);
    }
    _savableApi.SaveLong(_id, now.Ticks());
}

void MissingDetector::FireMissingEvent(double secondsMissing) {
    // By index, re-reading the size: handlers may register or unregister while they are told.
    for (std::size_t i = 0; i < _list.size(); ++i) {
        _list[i]->OnMissing(secondsMissing);
    }
}

}  // namespace isles
