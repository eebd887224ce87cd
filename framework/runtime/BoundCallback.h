#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace isles {

// A parameterless callback bound to the object it acts on. Once that object is destroyed the
// callback has no target any more, so that it is dropped rather than run against a dead object.
class BoundCallback {
public:
    BoundCallback() = default;
    BoundCallback(const Object& target, std::function<void()> action)
        : _target(&target), _life(target.LifeToken()), _action(std::move(action)) {}

    // The object the callback acts on, or nullptr when it has none or it was destroyed.
    const Object* Target() const { return _life.expired() ? nullptr : _target; }
    // Runs the action (whether or not the target is still there; see Target).
    void Invoke() const { _action(); }

private:
    const Object* _target = nullptr;
    std::weak_ptr<const void> _life;
    std::function<void()> _action;
};

}  // namespace isles
