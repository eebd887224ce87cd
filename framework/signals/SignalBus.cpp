#include "framework/signals/SignalBus.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace isles {

std::size_t SignalBus::SlotOf(std::type_index type) {
    // Signals are fired on the main thread only, but slots are handed out once per type for the
    // whole run, so the table is shared by every bus.
    static std::unordered_map<std::type_index, std::size_t> slots;
    return slots.try_emplace(type, slots.size() + 1).first->second;
}

SignalBus::List& SignalBus::CreateList(std::size_t slot) {
    if (slot >= _lists.size()) {
        _lists.resize(slot + 1);
    }
    _lists[slot] = std::make_unique<List>();
    return *_lists[slot];
}

SignalBus& SignalBus::Sub(std::type_index type, Component& obj, const HandlerInfo& info) {
    if (type != info.parameterType) {
        Log::Error("{}.{} takes {}, so it cannot handle {}; it was not subscribed.", obj.Class().Name(),
                   info.name, ShortTypeName(info.parameterType), ShortTypeName(type));
        return *this;
    }
    GetList(type).emplace_back(obj, info);
    return *this;
}

SignalBus& SignalBus::UnSub(std::type_index type, const void* obj, const MethodIdentity& info) {
    std::erase_if(GetList(type),
                  [&](const ActualPointerToMethod& record) { return record.IsSame(obj, info); });
    return *this;
}

void SignalBus::Clear() {
    for (auto& list : _lists) {
        if (list) {
            list->clear();
        }
    }
}

void SignalBus::SetObserver(SignalObserver observer) {
    _observer = std::move(observer);
}

void SignalBus::Report(std::string_view type, const nlohmann::json& fields) {
    _observer(type, fields);
}

}  // namespace isles
