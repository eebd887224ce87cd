#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace isles {

// The components a system steps, in the order they joined. Safe against components joining or
// leaving while it is walked (a step's callback may enable or disable others): a component that
// leaves is skipped at once, one that joins is first stepped by the next walk.
template <typename T>
class ComponentList {
public:
    void Add(T* component) {
        if (std::find(_items.begin(), _items.end(), component) == _items.end()) {
            _items.push_back(component);
        }
    }
    void Remove(T* component) {
        auto found = std::find(_items.begin(), _items.end(), component);
        if (found == _items.end()) {
            return;
        }
        if (_walking > 0) {
            *found = nullptr;
            _holes = true;
        } else {
            _items.erase(found);
        }
    }
    bool Contains(const T* component) const {
        return std::find(_items.begin(), _items.end(), component) != _items.end();
    }

    // Calls visit(T&) on every member, in order.
    template <typename F>
    void ForEach(F&& visit) {
        ++_walking;
        std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = _items[i]) {
                visit(*item);
            }
        }
        if (--_walking == 0 && _holes) {
            std::erase(_items, nullptr);
            _holes = false;
        }
    }

    // Members in order (holes left by a running walk read as nullptr).
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
    int _walking = 0;
    bool _holes = false;
};

}  // namespace isles
