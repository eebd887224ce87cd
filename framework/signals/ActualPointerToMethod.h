#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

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
// skipped once its object (when that is an engine Object) has been destroyed.
class ActualPointerToMethod {
public:
    // Binds a member function of C taking one signal record by value or by const reference.
    template <typename O, typename C, typename P>
    ActualPointerToMethod(O* object, void (C::*method)(P));
    // Binds a handler method registered in a component class's table.
    ActualPointerToMethod(Component& object, const HandlerInfo& info);

    // True when object is this record's very object (by identity, see ObjectIdentity) and method
    // denotes the same method.
    bool IsSame(const void* object, const MethodIdentity& method) const;

    // Calls the handler with the record unless its object or method is missing or the object is
    // gone. A handler that throws is logged as an error; the failure goes no further.
    void CallAll(const void* record) const {
        if (!_info.ops || !_obj || _life.expired()) {
            return;
        }
        // A handler that subscribes may grow the list this record sits in and so move the record;
        // the call runs on a copy of what it needs.
        const Binding binding = _info;
        void* const target = _obj;
        try {
            binding.ops->call(target, binding.method, record);
        } catch (...) {
            ReportFailure(binding);
        }
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    // What a record of one handler kind can do with its stored method.
    struct Ops {
        void (*call)(void* target, const MethodBytes& method, const void* record);
        MethodIdentity (*identity)(const MethodBytes& method);
        std::string (*describe)(const MethodBytes& method);
    };

    struct Binding {
        const Ops* ops = nullptr;
        MethodBytes method{};
    };

    template <typename C, typename P>
    struct MemberOps {
        using Method = void (C::*)(P);
        using Record = std::remove_cvref_t<P>;
        static Method Load(const MethodBytes& bytes) {
            Method method;
            std::memcpy(&method, bytes.data(), sizeof(Method));
            return method;
        }
        static void Call(void* target, const MethodBytes& bytes, const void* record) {
            (static_cast<C*>(target)->*Load(bytes))(*static_cast<const Record*>(record));
        }
        static MethodIdentity Identity(const MethodBytes& bytes) { return IdentityOf(Load(bytes)); }
        static std::string Describe(const MethodBytes&) {
            return DescribeCodeHandler(typeid(C), typeid(Record));
        }
        static constexpr Ops kOps{&Call, &Identity, &Describe};
    };

    // Handlers from a class's registration table keep a pointer to their HandlerInfo.
    static const HandlerInfo& LoadHandler(const MethodBytes& bytes);
    static void CallRegistered(void* target, const MethodBytes& method, const void* record);
    static MethodIdentity IdentityOfRegistered(const MethodBytes& method);
    static std::string DescribeRegistered(const MethodBytes& method);
    static const Ops kRegisteredOps;

    static std::string DescribeCodeHandler(std::type_index owner, std::type_index record);
    // Logs a failed handler; called from inside the catch block that caught the failure.
    static void ReportFailure(const Binding& binding);
    // A token that never expires, for objects that are not engine Objects.
    static std::weak_ptr<const void> Forever();

    // The object the handler runs on, as the handler's class sees it.
    void* _obj = nullptr;
    // Identity of the object, for IsSame.
    const void* _identity = nullptr;
    std::weak_ptr<const void> _life;
    // The handler method.
    Binding _info;
};

template <typename O, typename C, typename P>
ActualPointerToMethod::ActualPointerToMethod(O* object, void (C::*method)(P)) {
    static_assert(std::is_base_of_v<C, O>, "the handler must be a method of the object's class");
    static_assert(!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                  "a handler takes its record by value or by const reference");
    static_assert(sizeof(method) <= sizeof(MethodBytes));
    C* target = object;
    _obj = target;
    _identity = ObjectIdentity(object);
    if constexpr (std::is_base_of_v<Object, O>) {
        if (object) {
            _life = object->LifeToken();
        }
    } else {
        _life = Forever();
    }
    if (method) {
        _info.ops = &MemberOps<C, P>::kOps;
        std::memcpy(_info.method.data(), &method, sizeof(method));
    }
}

}  // namespace isles
