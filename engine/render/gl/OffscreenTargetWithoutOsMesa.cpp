// The offscreen target where the build has no OSMesa (the browser build): it reports that it
// cannot be made, as on a desktop without the library.
#include "engine/render/gl/OffscreenTarget.h"

namespace isles {

struct OffscreenTarget::Context {};

OffscreenTarget::~OffscreenTarget() = default;

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int, int, std::string& error) {
    error = "this build has no offscreen renderer (OSMesa)";
    return nullptr;
}

}  // namespace isles
