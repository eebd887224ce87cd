#pragma once

#include "game/resources/StackableObject.h"

namespace isles {

// The piece component that piece objects and templates carry.
class Collectable final : public StackableObject {
public:
    static void Describe(ClassInfo<Collectable>& c) { c.Base<StackableObject>(); }
};

}  // namespace isles
