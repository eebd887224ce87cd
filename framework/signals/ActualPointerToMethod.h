#pragma once

#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/core/ClassInfo.h"
#include "engine/core/Object.h"

namespace isles {

// The address that identifies an object whatever base-class pointer it is seen through.
template <typename C>
const void* ObjectIdentity(const C* object) {
    if constexpr (std::is_polymorphic_v<C>) {
        return object ? dynamic_cast<const void*>(object) : nullptr;
    } else {
        return object;
    }
}

// One subscription on the signal bus: a handler method and the object it runs on. The record is
// skipped once its object, when that is an engine Object, has been destroyed; other objects must
// outlive their subscriptions.
class ActualPointerToMethod {
public:
    // Binds a member function of C taking one signal record by value or by const reference.
    template <typename O, typename C, typename P>
    ActualPointerToMethod(O* object, void (C::*method)(P));
    // Binds a handler method registered in a component class's table.
    ActualPointerToMethod(Component& object, const HandlerInfo& info);

    // True when object is this record's very object (by identity, see ObjectIdentity) and method
    // denotes the same method.
    bool IsSame(const void* object, const MethodIdentity& method) const {
        return _identity == object && _handler->identity.owner == method.owner && _info == method.bytes;
    }

    // Calls the handler with the record unless its object or method is missing or the object is
    // gone. A handler that throws is logged as an error; the failure goes no further.
    void CallAll(const void* record) const {
        if (!_call || (_tracked && _life.expired())) {
            return;
        }
        // A handler that subscribes may grow the list this record sits in and so move the record:
        // the call and the failure report work on copies (the method travels in registers).
        const HandlerInfo* handler = _handler;
        const MethodIdentity::Bytes method = _info;
        try {
            _call(_obj, method, record);
        } catch (...) {
            ReportFailure(*handler);
        }
    }

private:
    using Call = void (*)(void* target, MethodIdentity::Bytes method, const void* record);

    // What the bus knows of a handler subscribed from code: its class and record type. The method
    // itself is in the record; target points to the object as a C.
    template <typename C, typename P>
    struct CodeHandler {
        using Record = std::remove_cvref_t<P>;
        static void Invoke(void* target, MethodIdentity::Bytes bytes, const void* record) {
            void (C::*method)(P);
            std::memcpy(&method, bytes.data(), sizeof(method));
            (static_cast<C*>(target)->*method)(*static_cast<const Record*>(record));
        }
        static inline const HandlerInfo kInfo{{}, typeid(Record), MethodIdentity{typeid(C), {}}, {}, &Invoke};
    };

    // Logs a failed handler; called from inside the catch block that caught the failure.
    static void ReportFailure(const HandlerInfo& handler);

    // Calls the method on the object; nullptr when either is missing.
    Call _call = nullptr;
    // The object the handler runs on, as the handler's class sees it.
    void* _obj = nullptr;
    // The handler method's own bytes.
    MethodIdentity::Bytes _info{};
    // Engine Objects are called only while their life token holds; other objects always.
    bool _tracked = false;
    std::weak_ptr<const void> _life;
    // Identity of the object, for IsSame.
    const void* _identity = nullptr;
    // The method's class, name and record type.
    const HandlerInfo* _handler = nullptr;
};

template <typename O, typename C, typename P>
ActualPointerToMethod::ActualPointerToMethod(O* object, void (C::*method)(P))
    : _identity(ObjectIdentity(object)), _handler(&CodeHandler<C, P>::kInfo) {
    static_assert(std::is_base_of_v<C, O>, "the handler must be a method of the object's class");
    static_assert(!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                  "a handler takes its record by value or by const reference");
    static_assert(sizeof(method) <= sizeof(MethodIdentity::Bytes));
    C* target = object;
    _obj = target;
    std::memcpy(_info.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, O>) {
        _tracked = true;
        if (object) {
            _life = object->LifeToken();
        }
    }
    if (object && method) {
        _call = &CodeHandler<C, P>::Invoke;
    }
}

}  // namespace isles
