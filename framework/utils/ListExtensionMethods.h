#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace isles {

class GameObject;

// Helpers on lists: ordering by distance or by one axis, random picks, moves and shuffles.
namespace ListExtensionMethods {

// The objects ordered by the distance of their world position from mesureFrom, nearest first;
// equal distances keep their order.
std::vector<GameObject*> SortByDistance(const std::vector<GameObject*>& objects, Vec3 mesureFrom);

// The points ordered by x (y, z) ascending, equal ones in their order; a list of fewer than two
// points comes back as it is.
std::vector<Vec3> SortListV3X(const std::vector<Vec3>& data);
std::vector<Vec3> SortListV3Y(const std::vector<Vec3>& data);
std::vector<Vec3> SortListV3Z(const std::vector<Vec3>& data);

// A uniformly drawn item, from the engine's global generator. An empty list has none: the
// misuse is logged and a default item comes back.
template <typename T>
T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) {
        Log::Error("GetRandomItem on an empty list: there is no item to pick.");
        return T{};
    }
    return list[static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(list.size())))];
}

// As GetRandomItem, and the item is removed from the list.
template <typename T>
T RemoveRandomItem(std::vector<T>& list) {
    if (list.empty()) {
        Log::Error("RemoveRandomItem on an empty list: there is no item to remove.");
        return T{};
    }
    auto index = static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(list.size())));
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
}

// Removes the item at oldIndex and inserts it just before the element that stood at newIndex
// (newIndex may be the list's length: to the end). Indices outside the list are logged and
// change nothing.
template <typename T>
void Move(std::vector<T>& list, int oldIndex, int newIndex) {
    const int count = static_cast<int>(list.size());
    if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex > count) {
        Log::Error("Move from {} to {} is outside a list of {} items; the list is unchanged.", oldIndex,
                   newIndex, count);
        return;
    }
    T item = std::move(list[static_cast<std::size_t>(oldIndex)]);
    list.erase(list.begin() + oldIndex);
    int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
    list.insert(list.begin() + target, std::move(item));
}

// Move of the first occurrence of item; an item not in the list is logged and changes nothing.
// On a list of ints the index form above is the one called.
template <typename T>
requires(!std::is_same_v<T, int>) void Move(std::vector<T>& list, const T& item, int newIndex) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) {
        Log::Error("Move of an item that is not in the list; the list is unchanged.");
        return;
    }
    Move(list, static_cast<int>(found - list.begin()), newIndex);
}

// Shuffles in place, Fisher-Yates from the end, with the given generator.
template <typename T>
void ShuffleList(std::vector<T>& list, Random& random) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        int k = random.Range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

// A generator seeded from the system clock, new for every call.
Random ClockSeededRandom();

// Shuffles in place with a new generator seeded from the system clock (two calls within the
// same clock tick can give the same order).
template <typename T>
void ShuffleList(std::vector<T>& list) {
    Random random = ClockSeededRandom();
    ShuffleList(list, random);
}

}  // namespace ListExtensionMethods

}  // namespace isles
