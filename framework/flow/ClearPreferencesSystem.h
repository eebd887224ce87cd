#pragma once

#include "engine/core/Component.h"

namespace isles {

// A marker scenes may carry on their system object; it has no behaviour in the game.
class ClearPreferencesSystem : public Component {
public:
    static void Describe(ClassInfo<ClearPreferencesSystem>& c) { c.Base<Component>(); }
};

}  // namespace isles
