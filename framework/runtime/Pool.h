#pragma once

#include <concepts>
#include <functional>

#include "framework/runtime/IPoolObject.h"
#include "framework/runtime/PooledList.h"

namespace isles {

// The static pool of objects of exactly class T (a pool of a base class is a different pool).
// Objects are handed out front first, so the one that waited longest goes first. The pool lives
// for the whole run; whoever fills it clears it with ForceClearAll before the objects go away.
template <typename T>
requires std::derived_from<T, IPoolObject>
class Pool {
public:
    // The object that waited longest, after its OnExitPool; with the pool empty, what onMissing
    // makes, which is not notified at all.
    static T* GetFromPool(const std::function<T*()>& onMissing) {
        PooledList<T>& pool = State();
        if (pool.Empty()) {
            return onMissing ? onMissing() : nullptr;
        }
        T* object = pool.PopFront();
        object->OnExitPool();
        return object;
    }

    // Calls the object's OnEnterPool (always, also when it is already pooled), then appends it
    // unless the pool holds it already.
    static void SetInPool(T* obj) {
        obj->OnEnterPool();
        State().PushBack(obj);
    }

    // Forgets every pooled object without notifying or destroying it.
    static void ForceClearAll() { State().Clear(); }

    // Number of objects waiting in the pool.
    static std::size_t Count() { return State().Size(); }

private:
    static PooledList<T>& State() {
        static PooledList<T> pool;
        return pool;
    }
};

}  // namespace isles
