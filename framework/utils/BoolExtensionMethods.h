#pragma once

namespace isles {

// Conversions of flags.
namespace BoolExtensionMethods {

// not b.
inline bool Invert(bool b) {
    return !b;
}
// 1 for true, 0 for false.
inline int ToInt(bool b) {
    return b ? 1 : 0;
}

}  // namespace BoolExtensionMethods

}  // namespace isles
