#pragma once

#include "engine/core/Component.h"

namespace isles {

// Marks the stage child of a destroyable object whose mesh is shown while the object is dead
// (the stump or rubble).
class LastMesh final : public Component {
public:
    static void Describe(ClassInfo<LastMesh>& c) { c.Base<Component>(); }
};

}  // namespace isles
