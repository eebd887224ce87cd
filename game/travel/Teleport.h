#pragma once

#include "engine/core/Routine.h"
#include "framework/di/InjectedMono.h"
#include "game/player/ITeleport.h"

namespace isles {

class ParticleSystem;

// A portal in the level. The character walking into its trigger volume is sent back to the start
// by the character's own controller; the portal only plays its effects: its standing glow goes
// out while a burst of sparkles plays, and comes back a second later.
class Teleport final : public InjectedMono, public ITeleport {
public:
    static void Describe(ClassInfo<Teleport>& c);

    // Seconds the standing effect stays out after a use.
    static constexpr float kPauseTime = 1.0f;

    // Plays the portal's effect for a character going through.
    void StopAndStart() override;
    // The effect, not yet started.
    Routine StopAndStart_Routine();

private:
    ParticleSystem* _portal = nullptr;
    ParticleSystem* _sparkles = nullptr;
};

}  // namespace isles
