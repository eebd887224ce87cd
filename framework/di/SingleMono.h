#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

// A scene singleton: every one on an active object of the scene when the container builds its
// service list is offered to In fields. It belongs in the scene, never on the system object.
class SingleMono : public InjectedMono {
public:
    static void Describe(ClassInfo<SingleMono>& c) { c.Base<InjectedMono>(); }
};

}  // namespace isles
