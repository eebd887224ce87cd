#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

// The colours of a scene's backdrop: the sky overhead, the haze at the horizon (which distant
// things fade into) and the sea below the islands. A scene without one keeps the default day.
class Sky final : public Component {
public:
    static void Describe(ClassInfo<Sky>& c);

    Color Top() const { return _top; }
    Color Horizon() const { return _horizon; }
    Color Sea() const { return _sea; }

private:
    Color _top = Color(0.35f, 0.62f, 0.95f, 1.0f);
    Color _horizon = Color(0.78f, 0.9f, 1.0f, 1.0f);
    Color _sea = Color(0.16f, 0.55f, 0.78f, 1.0f);
};

}  // namespace isles
