#include "engine/EngineClasses.h"

#include "engine/assets/ConfigAsset.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Transform.h"

namespace isles {

void RegisterEngineClasses() {
    ClassRegistry::Of<Transform>();
    ClassRegistry::Of<ConfigAsset>();
}

}  // namespace isles
