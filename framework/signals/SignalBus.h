#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/signals/ActualPointerToMethod.h"
#include "framework/signals/ISignal.h"
#include "framework/signals/SignalName.h"

namespace isles {

// Told of every signal fired on any bus: the record's type name and its fields as a JSON object
// (empty for records that do not describe themselves with ToJson()).
using SignalObserver = std::function<void(std::string_view type, const nlohmann::json& fields)>;

// A typed publish/subscribe bus, one per scene. Firing a record calls every handler subscribed to
// exactly its type, synchronously and in subscription order; every handler sees the record as it
// was when fired, and each by-value handler gets its own copy.
// All operations but GetList, Clear and Dispose return the bus so that calls can be chained.
class SignalBus {
public:
    using List = std::vector<ActualPointerToMethod>;

    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Subscribes object's method, bus.Sub<&C::OnSignal>(object); the method's parameter type (by
    // value or const reference) is the signal.
    template <auto Method, typename O>
    SignalBus& Sub(O* object) {
        using Record = typename HandlerTraits<decltype(Method)>::Record;
        GetList(typeid(Record)).push_back(ActualPointerToMethod::Of<Method>(object));
        return *this;
    }
    // Subscribes a handler method from a component class's registration table; type must be the
    // handler's parameter type. No duplicate check: subscribing twice means two calls per fire.
    SignalBus& Sub(std::type_index type, Component& obj, const HandlerInfo& info);

    // Calls the handlers of exactly T. A failing handler is logged and the others still run.
    template <typename T>
    SignalBus& Fire(const T& data) {
        static_assert(std::is_base_of_v<ISignal, T>, "signal records derive from ISignal");
        // The observer is told before any handler runs, so it sees the record as fired.
        if (_observer) [[unlikely]] {
            ReportFired(data);
        }
        List* list = Find(SlotOf<T>());
        if (!list || list->empty()) {
            return *this;
        }
        // Every handler gets the record as it was fired, even when one of them changes the
        // firer's object; records are small values, so the copy lives on the stack.
        const T fired = data;
        // Most types have one handler: the first is called before the loop.
        list->front().CallAll(&fired);
        // By index, re-reading the size: a handler may subscribe or unsubscribe during the walk.
        for (std::size_t i = 1; i < list->size(); ++i) {
            (*list)[i].CallAll(&fired);
        }
        return *this;
    }

    // Removes every record of that object (its identity, see ObjectIdentity) and method.
    SignalBus& UnSub(std::type_index type, const void* obj, const MethodIdentity& info);

    // The subscriptions of one type, created empty on first request.
    List& GetList(std::type_index type) { return ListAt(SlotOf(type)); }
    // Drops every subscription of every type.
    void Clear();
    // Same as Clear.
    void Dispose() { Clear(); }

    // Sets (or, with an empty function, removes) the observer told of every fire on every bus.
    static void SetObserver(SignalObserver observer);

private:
    // Signal types are numbered once per run, from 1, so that a fire finds its list without
    // hashing; slot 0 is never a type's.
    static std::size_t SlotOf(std::type_index type);
    // A type's slot once it has been asked for, 0 before. Constant-initialised, so reading it needs
    // no guard and is safe at any point of start-up; one per type, and per file for the types of
    // unnamed namespaces, as the types themselves are.
    template <typename T>
    static inline std::size_t _slotOf = 0;
    template <typename T>
    static std::size_t SlotOf() {
        std::size_t& slot = _slotOf<T>;
        if (slot == 0) [[unlikely]] {
            slot = SlotOf(typeid(T));
        }
        return slot;
    }

    // The list of a slot, nullptr while nothing has asked for it.
    List* Find(std::size_t slot) { return slot < _lists.size() ? _lists[slot].get() : nullptr; }
    List& ListAt(std::size_t slot) {
        if (List* list = Find(slot)) [[likely]] {
            return *list;
        }
        return CreateList(slot);
    }
    List& CreateList(std::size_t slot);

    template <typename T>
    static nlohmann::json FieldsOf(const T& data) {
        if constexpr (requires { data.ToJson(); }) {
            return data.ToJson();
        } else {
            return nlohmann::json::object();
        }
    }
    // Out of line, so that the observer's JSON work stays out of every fire's inlined body.
    template <typename T>
    [[gnu::noinline, gnu::cold]] static void ReportFired(const T& fired) {
        Report(SignalName<T>(), FieldsOf(fired));
    }
    static void Report(std::string_view type, const nlohmann::json& fields);

    static inline SignalObserver _observer;

    // Lists stay in place once created (Clear only empties them), since a fire may be walking one.
    std::vector<std::unique_ptr<List>> _lists;
};

}  // namespace isles
