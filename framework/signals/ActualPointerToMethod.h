#pragma once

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
    // Binds a member function of the object's class taking one signal record by value or by const
    // reference: ActualPointerToMethod::Of<&C::OnSignal>(object).
    template <auto Method, typename O>
    static ActualPointerToMethod Of(O* object);
    // Binds a handler method registered in a component class's table.
    ActualPointerToMethod(Component& object, const HandlerInfo& info);

    // True when object is this record's very object (by identity, see ObjectIdentity) and method
    // denotes the same method.
    bool IsSame(const void* object, const MethodIdentity& method) const {
        return _identity == object && _handler->identity.owner == method.owner && _info == method.bytes;
    }

    // Calls the handler with the record unless its object is missing or gone. A handler that
    // throws is logged as an error; the failure goes no further.
    void CallAll(const void* record) const {
        if (_life.expired()) [[unlikely]] {
            return;
        }
        // A handler that subscribes may grow the list this record sits in and so move the record:
        // the failure report works on a copy.
        const HandlerInfo* handler = _handler;
        try {
            _call(_obj, record);
        } catch (...) {
            ReportFailure(*handler);
        }
    }

private:
    using Call = void (*)(void* target, const void* record);

    ActualPointerToMethod() = default;

    // What the bus knows of a handler subscribed from code: its class and record type.
    template <typename C, typename Record>
    struct CodeHandler {
        static inline const HandlerInfo kInfo{{}, typeid(Record), MethodIdentity{typeid(C), {}}, nullptr};
    };

    // Logs a failed handler; called from inside the catch block that caught the failure.
    static void ReportFailure(const HandlerInfo& handler);
    // The life token of objects that are not engine Objects: it never ends, so that every record
    // is checked the same way and a fire takes no branch for which kind of object it calls.
    static const std::shared_ptr<const void>& AlwaysAlive();

    // What a fire reads comes first, so that it shares a cache line.
    // Calls the method on the object; nullptr when the object is missing.
    Call _call = nullptr;
    // The object the call is given: the handler's class for code subscriptions, the Component for
    // registered ones.
    void* _obj = nullptr;
    // The record is called only while this holds: the engine Object's own token, AlwaysAlive for
    // other objects, empty (never called) when there is no object or no call.
    std::weak_ptr<const void> _life;
    // The method's class, name and record type.
    const HandlerInfo* _handler = nullptr;
    // Identity of the object, for IsSame.
    const void* _identity = nullptr;
    // The handler method's own bytes, for IsSame.
    MethodIdentity::Bytes _info{};
};

template <auto Method, typename O>
ActualPointerToMethod ActualPointerToMethod::Of(O* object) {
    using Traits = HandlerTraits<decltype(Method)>;
    using C = typename Traits::Class;
    static_assert(std::is_base_of_v<C, O>, "the handler must be a method of the object's class");
    ActualPointerToMethod record;
    record._identity = ObjectIdentity(object);
    record._handler = &CodeHandler<C, typename Traits::Record>::kInfo;
    record._info = IdentityOf(Method).bytes;
    C* target = object;
    record._obj = target;
    if (object) {
        record._call = &InvokeHandler<C, typename Traits::Parameter, Method>;
        if constexpr (std::is_base_of_v<Object, O>) {
            record._life = object->LifeToken();
        } else {
            record._life = AlwaysAlive();
        }
    }
    return record;
}

}  // namespace isles
