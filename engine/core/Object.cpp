#include "engine/core/Object.h"

#include <atomic>

namespace isles {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
const int kLifeMarker = 0;
}  // namespace

// The life token owns nothing: it only exists so that weak handles can see it expire.
Object::Object() : _life(&kLifeMarker, [](const void*) {}), _instanceId(nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() = default;

}  // namespace isles
