#include "engine/render/Sky.h"

namespace isles {

void Sky::Describe(ClassInfo<Sky>& c) {
    c.Base<Component>().Builtin();
    c.Field("_top", &Sky::_top);
    c.Field("_horizon", &Sky::_horizon);
    c.Field("_sea", &Sky::_sea);
}

}  // namespace isles
