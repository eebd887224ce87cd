#pragma once

namespace isles {

// State that belongs to one component instance, such as a cache of what it last laid out: a copy
// of the component (an instantiated prefab) starts again from the default.
template <typename T>
struct Uncopied {
    T value{};

    Uncopied() = default;
    Uncopied(const Uncopied&) {}
    Uncopied& operator=(const Uncopied&) { return *this; }
};

}  // namespace isles
