#pragma once

#include <vector>

#include "framework/runtime/IUpdater.h"

namespace isles {

// A registry of per-frame updaters, ticked in registration order by TimeServiceMono. The same
// updater may be registered more than once and is then ticked once per registration.
class TimeService {
public:
    // Appends the updater.
    void Register(IUpdater* obj);
    // Removes the first registration of the updater, if any.
    void UnRegister(IUpdater* obj);
    // One pass over the updaters. An updater registered during the pass runs in it; removing one
    // at or before the current position makes the pass skip the entry that moves into it.
    void UpdateFromMono(float deltaTime);

private:
    std::vector<IUpdater*> _list;
};

}  // namespace isles
