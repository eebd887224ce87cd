#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace isles {

class Component;

// The services a container offers to In fields, in order: each is an object with its exact class.
// A field receives the first live service of exactly its declared class.
class ServiceList {
public:
    // Offers a component as a service of its runtime class.
    void Add(Component& component);
    // Offers another object (the scene's signal bus) as a service of class T, alive while owner is.
    template <typename T>
    void Add(T& service, const Object& owner) {
        AddEntry(&service, typeid(T*), owner.LifeToken());
    }
    void Clear() { _entries.clear(); }

    // The first live service of exactly the class pointerType points to (see
    // ClassInfoBase::PointerType), as the address of that class's object; nullptr if none.
    void* FindExact(std::type_index pointerType) const;

private:
    struct Entry {
        void* object;
        // The class's mangled name. A pointer to a class that is only declared where a field names
        // it gets its own type id in that file on some C++ runtimes (libc++ compares type ids by
        // address), so the match goes by name, which every runtime spells the same.
        const char* pointerName;
        // Rules most services out without comparing the names.
        std::size_t hash;
        std::weak_ptr<const void> life;
    };
    void AddEntry(void* object, std::type_index pointerType, std::weak_ptr<const void> life);

    std::vector<Entry> _entries;
};

}  // namespace isles
