#pragma once

#include <cstdint>
#include <cstring>

namespace isles {

// A float's or a double's bits as an unsigned integer and back, for exact comparisons, digests
// and bit-level arithmetic (std::bit_cast is missing from the browser build's C++ library).
inline std::uint32_t BitsOf(float x) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline std::uint64_t BitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline float FloatOf(std::uint32_t bits) {
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

inline double DoubleOf(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

}  // namespace isles
