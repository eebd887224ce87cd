#include "framework/runtime/TimeService.h"

#include <algorithm>

namespace isles {

void TimeService::Register(IUpdater* obj) {
    _list.push_back(obj);
}

void TimeService::UnRegister(IUpdater* obj) {
    auto found = std::find(_list.begin(), _list.end(), obj);
    if (found != _list.end()) {
        _list.erase(found);
    }
}

void TimeService::UpdateFromMono(float deltaTime) {
    // By index, re-reading the size: updaters may register or unregister during the pass.
    for (std::size_t i = 0; i < _list.size(); ++i) {
        _list[i]->OnUpdate(deltaTime);
    }
}

}  // namespace isles
