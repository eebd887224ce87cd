#include "engine/core/Object.h"

#include <atomic>

namespace isles {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
std::atomic<std::uint64_t> livesEnded{0};
const int kLifeMarker = 0;
}  // namespace

// The life token owns nothing: it only exists so that weak handles can see it expire.
Object::Object() : _life(&kLifeMarker, [](const void*) {}), _instanceId(nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    EndLife();
}

void Object::EndLife() {
    if (_life) {
        _life.reset();
        livesEnded.fetch_add(1, std::memory_order_relaxed);
    }
}

std::uint64_t Object::LivesEnded() {
    return livesEnded.load(std::memory_order_relaxed);
}

}  // namespace isles
