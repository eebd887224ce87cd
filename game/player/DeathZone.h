#pragma once

#include "engine/core/Component.h"

namespace isles {

// Marks a trigger volume below the islands: the character falling into it goes back to the start,
// and resource pieces falling into it go back to their pool.
class DeathZone final : public Component {
public:
    static void Describe(ClassInfo<DeathZone>& c) { c.Base<Component>(); }
};

}  // namespace isles
