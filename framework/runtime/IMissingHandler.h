#pragma once

namespace isles {

// Told when the game comes back after being away (paused, in the background or closed).
class IMissingHandler {
public:
    virtual ~IMissingHandler() = default;
    // secondMissing: how long the game was away, in seconds (more than one).
    virtual void OnMissing(double secondMissing) = 0;
};

}  // namespace isles
