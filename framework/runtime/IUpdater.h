#pragma once

namespace isles {

// Something ticked once per frame by the time service.
class IUpdater {
public:
    virtual ~IUpdater() = default;
    // Called once per frame with the scaled frame time in seconds.
    virtual void OnUpdate(float deltaTime) = 0;
};

}  // namespace isles
