#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace isles::detail {

// Storage for Bullet rigid bodies in blocks of neighbouring slots. Bullet walks all bodies several
// times per step; bodies side by side in memory, rather than scattered among the scene's other
// allocations, keep those walks fast.
class BodyPool {
public:
    // Returns a body's storage to the pool after destroying the body.
    struct Deleter {
        BodyPool* pool = nullptr;
        void operator()(btRigidBody* body) const;
    };
    using Pointer = std::unique_ptr<btRigidBody, Deleter>;

    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;

    Pointer Create(const btRigidBody::btRigidBodyConstructionInfo& info);

private:
    static constexpr std::size_t kSlotsPerBlock = 64;
    struct alignas(16) Slot {
        std::byte storage[sizeof(btRigidBody)];
    };
    struct Block {
        Slot slots[kSlotsPerBlock];
    };

    std::vector<std::unique_ptr<Block>> _blocks;
    std::vector<Slot*> _free;
};

inline BodyPool::Pointer BodyPool::Create(const btRigidBody::btRigidBodyConstructionInfo& info) {
    if (_free.empty()) {
        _blocks.push_back(std::make_unique<Block>());
        // Handed out lowest first, so that bodies made one after another sit side by side.
        for (std::size_t i = kSlotsPerBlock; i > 0; --i) {
            _free.push_back(&_blocks.back()->slots[i - 1]);
        }
    }
    Slot* slot = _free.back();
    _free.pop_back();
    return Pointer(new (slot->storage) btRigidBody(info), Deleter{this});
}

inline void BodyPool::Deleter::operator()(btRigidBody* body) const {
    body->~btRigidBody();
    pool->_free.push_back(reinterpret_cast<Slot*>(body));
}

}  // namespace isles::detail
