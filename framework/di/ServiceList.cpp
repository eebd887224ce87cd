#include "framework/di/ServiceList.h"

#include "engine/core/Component.h"

namespace isles {

void ServiceList::Add(Component& component) {
    // The most derived object's address, which is what a pointer of the exact class points to.
    AddEntry(dynamic_cast<void*>(&component), component.Class().PointerType(), component.LifeToken());
}

void ServiceList::AddEntry(void* object, std::type_index pointerType, std::weak_ptr<const void> life) {
    _entries.push_back(Entry{object, pointerType, pointerType.hash_code(), std::move(life)});
}

void* ServiceList::FindExact(std::type_index pointerType) const {
    std::size_t hash = pointerType.hash_code();
    for (const Entry& entry : _entries) {
        if (entry.hash == hash && entry.pointerType == pointerType && !entry.life.expired()) {
            return entry.object;
        }
    }
    return nullptr;
}

}  // namespace isles
