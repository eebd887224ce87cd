#pragma once

namespace isles {

// A cannon as the economy sees it. A finished cannon is the last stage of a cannon house area and
// takes nothing more; a taker zone below a cannon hides the cannon's boarding zone while the
// character pays in, so that paying does not board it.
class ICannon {
public:
    virtual ~ICannon() = default;
    // Shows (true) or hides (false) the cannon's own taker zone.
    virtual void SwitchState(bool value) = 0;
    // Shows or hides the cannon's boarding zone, where the cannon allows it.
    virtual void SwitchAuraState(bool value) = 0;
};

}  // namespace isles
