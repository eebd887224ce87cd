#pragma once

#include <array>
#include <cstdint>

namespace isles {

// Which of the 32 layers collide with which. Every pair collides until told otherwise.
class CollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    CollisionMatrix() { _rows.fill(~std::uint32_t{0}); }

    // Stops (or restarts) contacts between two layers; layers outside 0-31 are refused with an error.
    // Returns whether the matrix changed.
    bool Ignore(int a, int b, bool ignore);
    bool IsIgnored(int a, int b) const;
    // The layers that collide with the given one, as bits.
    std::uint32_t CollidesWith(int layer) const { return _rows[static_cast<std::size_t>(layer & 31)]; }

private:
    std::array<std::uint32_t, kLayerCount> _rows;
};

}  // namespace isles
