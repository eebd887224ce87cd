#include "framework/di/ServiceList.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"

namespace isles {

namespace {

std::size_t NameHash(std::type_index type) {
    return std::hash<std::string_view>{}(type.name());
}

}  // namespace

void ServiceList::Add(Component& component) {
    // The most derived object's address, which is what a pointer of the exact class points to.
    AddEntry(dynamic_cast<void*>(&component), component.Class().PointerType(), component.LifeToken());
}

void ServiceList::AddEntry(void* object, std::type_index pointerType, std::weak_ptr<const void> life) {
    _entries.push_back(Entry{object, pointerType.name(), NameHash(pointerType), std::move(life)});
}

void* ServiceList::FindExact(std::type_index pointerType) const {
    std::size_t hash = NameHash(pointerType);
    const char* name = pointerType.name();
    for (const Entry& entry : _entries) {
        if (entry.hash == hash && std::strcmp(entry.pointerName, name) == 0 && !entry.life.expired()) {
            return entry.object;
        }
    }
    return nullptr;
}

}  // namespace isles
