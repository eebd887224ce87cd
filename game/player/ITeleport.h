#pragma once

namespace isles {

// A portal as the character sees it: entering its volume sends the character back to the start,
// and the portal plays its effect.
class ITeleport {
public:
    virtual ~ITeleport() = default;
    // Plays the portal's effect for a character going through.
    virtual void StopAndStart() = 0;
};

}  // namespace isles
