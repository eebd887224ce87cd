#pragma once

#include "engine/core/Component.h"

namespace isles {

class ICannon;
class ResourcesTaker;

// The trigger volume where the character pays a taker: the character's stack sells to the taker
// this zone returns while it stands inside. When the zone belongs to a cannon, the cannon's
// boarding zone is hidden while the character stands in it and shown again a second after it
// leaves, so that paying in does not board the cannon.
class ResourceTakerTrigger final : public Component {
public:
    static void Describe(ClassInfo<ResourceTakerTrigger>& c);

    // Seconds between the character leaving and the boarding zone showing again.
    static constexpr float kAuraDelay = 1.0f;

    ResourceTakerTrigger() = default;
    ResourceTakerTrigger(const ResourceTakerTrigger& other) : Component(other) {}

    // Finds the taker and the cannon, if any, on this object or above it.
    void Awake() override;
    // The character entering hides the cannon's boarding zone; leaving shows it again later.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The taker this zone sells to.
    ResourcesTaker* ReturnTaker() const { return _resourcesTaker; }
    // false hides the boarding zone at once (cancelling a pending showing); true shows it after
    // kAuraDelay. Nothing for a zone without a cannon.
    void TriggerAura(bool value);

private:
    Routine DelayBetweenAuraSwitch(float time);

    ResourcesTaker* _resourcesTaker = nullptr;
    ICannon* _cannon = nullptr;
    RoutineHandle _auraSwitchRoutine;
};

}  // namespace isles
