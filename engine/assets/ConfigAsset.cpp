#include "engine/assets/ConfigAsset.h"

#include "engine/core/GameObject.h"

namespace isles {

const std::string& ConfigAsset::File() const {
    // The asset store names each asset's object after its file.
    return GetGameObject()->Name();
}

}  // namespace isles
