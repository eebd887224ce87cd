#include "framework/runtime/StateData.h"

#include "framework/runtime/State.h"

namespace isles {

void StateData::Describe(RecordInfo<StateData>& r) {
    r.Field("Name", &StateData::Name).Field("Component", &StateData::Component);
}

}  // namespace isles
