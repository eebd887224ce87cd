#pragma once

#include <deque>
#include <unordered_set>

#include "engine/core/Assert.h"

namespace isles {

// The objects of one pool: handed out from the front, taken back at the back, each at most once.
// A set beside the queue keeps the duplicate check independent of the pool's size.
template <typename T>
class PooledList {
public:
    bool Empty() const { return _queue.empty(); }
    std::size_t Size() const { return _queue.size(); }
    bool Contains(T* object) const { return _members.contains(object); }

    // Appends the object unless it is already held; returns whether it was appended.
    bool PushBack(T* object) {
        if (!_members.insert(object).second) {
            return false;
        }
        _queue.push_back(object);
        return true;
    }

    // Removes and returns the object that waited longest; the list must not be empty.
    T* PopFront() {
        ISLES_ASSERT(!_queue.empty(), "check Empty() before popping");
        T* object = _queue.front();
        _queue.pop_front();
        _members.erase(object);
        return object;
    }

    void Clear() {
        _queue.clear();
        _members.clear();
    }

private:
    std::deque<T*> _queue;
    std::unordered_set<T*> _members;
};

}  // namespace isles
