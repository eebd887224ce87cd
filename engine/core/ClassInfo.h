#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldLimits.h"

namespace isles {

class Component;
class ClassInfoBase;

// An editor field: configuration a level designer sets in a scene or prefab file.
struct FieldInfo {
    std::string name;
    std::type_index type;
    std::function<std::string(Component&, const nlohmann::json&, FieldReadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(Component&, const RemapTable&)> remap;
    // The names an enumeration field takes, in declaration order, for editors; empty otherwise.
    std::vector<std::string> choices{};
    // Counts, sizes, speeds and durations have bounds; other fields take any value of their type.
    std::optional<FieldLimits> limits{};
};

// How a reference field is filled when its component is created.
enum class ReferenceMark {
    In,        // a service of exactly the field's class
    Get,       // a component on the same object
    GetChild,  // a component on the object or its descendants
    Find,      // an object anywhere in the active scene
};

// The shape of a reference field: one reference, an array (std::vector) or a list (std::list).
enum class ReferenceShape { Single, Array, List };

// A reference field filled by a lookup rule rather than by editor data.
struct ReferenceInfo {
    std::string name;
    ReferenceMark mark;
    ReferenceShape shape;
    // The declared element class; typeid(void) for an In field whose class is only declared here.
    std::type_index elementType;
    // A pointer to the element class. Unlike elementType it is known even where the class is only
    // declared, so exact-class services can be matched against fields of such classes.
    std::type_index pointerType;
    // True when the component is of the element class or a subclass.
    std::function<bool(Component*)> accepts;
    // Sets a single-shape field (nullptr empties it).
    std::function<void(Component& owner, Component* value)> assignComponent;
    // Sets a single-shape field to a service given as (the address of) an object of exactly the
    // element class.
    std::function<void(Component& owner, void* value)> assignExact;
    // Sets an array-shape field.
    std::function<void(Component& owner, const std::vector<Component*>& values)> assignArray;
};

// Identity of a member function, comparable across registrations.
struct MethodIdentity {
    // Room for the bytes of any member function pointer.
    using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
    std::type_index owner = typeid(void);
    Bytes bytes{};
    bool operator==(const MethodIdentity& other) const {
        return owner == other.owner && bytes == other.bytes;
    }
};

template <typename C, typename M>
MethodIdentity IdentityOf(M C::*method) {
    static_assert(sizeof(method) <= 2 * sizeof(void*));
    MethodIdentity identity;
    identity.owner = typeid(C);
    std::memcpy(identity.bytes.data(), &method, sizeof(method));
    return identity;
}

// The class, parameter and record type of a handler method taking one record (a signal) by value
// or const reference.
template <typename M>
struct HandlerTraits;
template <typename C, typename P>
struct HandlerTraits<void (C::*)(P)> {
    static_assert(!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                  "a handler takes its record by value or by const reference");
    using Class = C;
    using Parameter = P;
    using Record = std::remove_cvref_t<P>;
};

// Calls the handler method on target, an object of class C, with a record. The method is a
// template argument so that the call is a direct one; the class and parameter are arguments too,
// so that a handler of a class in an unnamed namespace gets a function of its own file.
template <typename C, typename P, void (C::*Method)(P)>
void InvokeHandler(void* target, const void* record) {
    (static_cast<C*>(target)->*Method)(*static_cast<const std::remove_cvref_t<P>*>(record));
}

// A handler method taking one record (a signal) by value or const reference.
struct HandlerInfo {
    std::string name;
    std::type_index parameterType;
    MethodIdentity identity;
    // Calls the method on target (the Component, as void*) with a record of parameterType.
    void (*invoke)(void* target, const void* record) = nullptr;
};

// A method without parameters callable by name (editor event lists, animation events).
struct MethodInfo {
    std::string name;
    std::function<void(Component& target)> call;
};

// What the engine knows of one component class: its name, base, editor fields, reference marks,
// handlers and named methods. Built once per class from the class's static Describe function.
class ClassInfoBase {
public:
    virtual ~ClassInfoBase() = default;

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    // A pointer to the class (typeid(T*)); compares equal to ReferenceInfo::pointerType.
    std::type_index PointerType() const { return _pointerType; }
    const ClassInfoBase* BaseClass() const { return _base; }
    // True for classes of the engine itself (transforms, colliders, cameras...), false for the
    // classes of the framework and the game.
    bool IsBuiltin() const { return _builtin; }
    // True when this class is other or derives from it.
    bool IsA(const ClassInfoBase& other) const;

    // Own declarations only; walk BaseClass() for inherited ones.
    const std::vector<FieldInfo>& Fields() const { return _fields; }
    const std::vector<ReferenceInfo>& References() const { return _references; }
    const std::vector<HandlerInfo>& Handlers() const { return _handlers; }
    const std::vector<MethodInfo>& Methods() const { return _methods; }
    // Names of the own methods marked as editor commands (buttons in the inspector).
    const std::vector<std::string>& Commands() const { return _commands; }

    // Looks up a field or a named method here or in a base class.
    const FieldInfo* FindField(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;

    // A new default component of this class, or nullptr for abstract classes.
    virtual std::unique_ptr<Component> Create() const = 0;
    // A copy of a component of this class, or nullptr when the class cannot be copied.
    virtual std::unique_ptr<Component> Copy(const Component& original) const = 0;

protected:
    ClassInfoBase(std::type_index type, std::type_index pointerType)
        : _type(type), _pointerType(pointerType) {}

    std::string _name;
    std::type_index _type;
    std::type_index _pointerType;
    const ClassInfoBase* _base = nullptr;
    bool _builtin = false;
    std::vector<FieldInfo> _fields;
    std::vector<ReferenceInfo> _references;
    std::vector<HandlerInfo> _handlers;
    std::vector<MethodInfo> _methods;
    std::vector<std::string> _commands;
};

// Every class described so far, by name; scene files name classes through it.
class ClassRegistry {
public:
    static const ClassInfoBase* FindByName(const std::string& name);
    static std::vector<const ClassInfoBase*> All();
    // Records a described class under its name; a second class with the same name is an error.
    static void Add(const ClassInfoBase& info);

    // The description of T, built on first use.
    template <typename T>
    static const ClassInfoBase& Of();
};

template <typename T>
class ClassInfo;

namespace detail {

template <typename T>
concept Describable = requires(ClassInfo<T>& info) {
    T::Describe(info);
};

template <typename F>
struct PointerTraits {
    static constexpr bool kPointer = false;
};
template <typename E>
struct PointerTraits<E*> {
    static constexpr bool kPointer = true;
    using Element = E;
};

// True where the class is defined, false where it is only declared. A registration that names a
// declared-only class must not see it defined later in the same file (the answer is cached).
template <typename E>
concept Complete = requires {
    sizeof(E);
};

}  // namespace detail

// The registration table a component class fills in its static Describe(ClassInfo<T>&).
template <typename T>
class ClassInfo final : public ClassInfoBase {
public:
    explicit ClassInfo(std::string name) : ClassInfoBase(typeid(T), typeid(T*)) { _name = std::move(name); }

    // Declares the registered base class whose fields, marks and handlers T inherits.
    template <typename B>
    ClassInfo& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _base = &ClassRegistry::Of<B>();
        return *this;
    }

    // Marks the class as part of the engine rather than framework or game code.
    ClassInfo& Builtin() {
        _builtin = true;
        return *this;
    }

    // Declares an editor field.
    template <typename V>
    ClassInfo& Field(std::string name, V T::*member) {
        static_assert(FieldCodec<V>::kSupported, "no FieldCodec for this field type");
        _fields.push_back(FieldInfo{
            std::move(name), typeid(V),
            [member](Component& c, const nlohmann::json& j, FieldReadContext& context) {
                return FieldCodec<V>::Read(j, static_cast<T&>(c).*member, context);
            },
            [member](const Component& c) { return FieldCodec<V>::Write(static_cast<const T&>(c).*member); },
            [member](Component& c, const RemapTable& table) {
                FieldCodec<V>::Remap(static_cast<T&>(c).*member, table);
            }});
        if constexpr (requires { FieldCodec<V>::ChoiceNames(); }) {
            _fields.back().choices = FieldCodec<V>::ChoiceNames();
        }
        return *this;
    }

    // Bounds the numbers of the field declared last (see FieldLimits).
    ClassInfo& Limits(double min, double max, bool ordered = false) {
        _fields.back().limits = FieldLimits{min, max, ordered};
        return *this;
    }

    // Reference fields filled at creation: exact-class service, own object, descendants, anywhere.
    // An In field may point to a class that is only declared where the table is built.
    template <typename F>
    ClassInfo& In(std::string name, F T::*member) {
        return Reference<ReferenceMark::In>(std::move(name), member);
    }
    template <typename F>
    ClassInfo& Get(std::string name, F T::*member) {
        return Reference<ReferenceMark::Get>(std::move(name), member);
    }
    template <typename F>
    ClassInfo& GetChild(std::string name, F T::*member) {
        return Reference<ReferenceMark::GetChild>(std::move(name), member);
    }
    template <typename F>
    ClassInfo& Find(std::string name, F T::*member) {
        return Reference<ReferenceMark::Find>(std::move(name), member);
    }

    // Declares a handler method whose single parameter is a signal record:
    // c.Sub<&Class::OnSignal>("OnSignal").
    template <auto Method>
    ClassInfo& Sub(std::string name) {
        using Traits = HandlerTraits<decltype(Method)>;
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<C, T>);
        _handlers.push_back(HandlerInfo{std::move(name), typeid(typename Traits::Record), IdentityOf(Method),
                                        [](void* target, const void* record) {
                                            C& object = static_cast<T&>(*static_cast<Component*>(target));
                                            InvokeHandler<C, typename Traits::Parameter, Method>(&object,
                                                                                                 record);
                                        }});
        return *this;
    }

    // Declares a parameterless method callable by name.
    template <typename C>
    ClassInfo& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        _methods.push_back(MethodInfo{std::move(name), [method](Component& target) {
                                          (static_cast<C&>(static_cast<T&>(target)).*method)();
                                      }});
        return *this;
    }

    // Declares a parameterless method as an editor command: callable by name like Method, and
    // offered to level designers as a button.
    template <typename C>
    ClassInfo& Command(std::string name, void (C::*method)()) {
        _commands.push_back(name);
        return Method(std::move(name), method);
    }

    std::unique_ptr<Component> Create() const override {
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
            return nullptr;
        } else {
            return std::make_unique<T>();
        }
    }

    std::unique_ptr<Component> Copy(const Component& original) const override {
        if constexpr (std::is_abstract_v<T> || !std::is_copy_constructible_v<T>) {
            return nullptr;
        } else {
            return std::make_unique<T>(static_cast<const T&>(original));
        }
    }

private:
    template <ReferenceMark Mark, typename F>
    ClassInfo& Reference(std::string name, F T::*member);
};

template <typename T>
template <ReferenceMark Mark, typename F>
ClassInfo<T>& ClassInfo<T>::Reference(std::string name, F T::*member) {
    ReferenceInfo info{
        std::move(name), Mark, ReferenceShape::Single, typeid(void), typeid(void), {}, {}, {}, {}};
    auto acceptsAs = []<typename E>(Component* c) -> bool {
        if constexpr (std::is_polymorphic_v<E>) {
            return dynamic_cast<E*>(c) != nullptr;
        } else {
            return false;
        }
    };
    if constexpr (detail::PointerTraits<F>::kPointer) {
        using E = typename detail::PointerTraits<F>::Element;
        info.pointerType = typeid(E*);
        info.assignExact = [member](Component& owner, void* value) {
            static_cast<T&>(owner).*member = static_cast<E*>(value);
        };
        if constexpr (detail::Complete<E>) {
            info.elementType = typeid(E);
            info.accepts = [acceptsAs](Component* c) { return acceptsAs.template operator()<E>(c); };
            if constexpr (std::is_polymorphic_v<E>) {
                info.assignComponent = [member](Component& owner, Component* value) {
                    static_cast<T&>(owner).*member = value ? dynamic_cast<E*>(value) : nullptr;
                };
            } else {
                info.assignComponent = [](Component&, Component*) {};
            }
        } else {
            static_assert(Mark == ReferenceMark::In,
                          "Get, GetChild and Find fields need their class defined: include its header");
            info.accepts = [](Component*) { return false; };
            info.assignComponent = [](Component&, Component*) {};
        }
    } else if constexpr (requires { typename F::value_type; }) {
        using P = typename F::value_type;
        static_assert(detail::PointerTraits<P>::kPointer, "reference collections hold pointers");
        using E = typename detail::PointerTraits<P>::Element;
        info.elementType = typeid(E);
        info.pointerType = typeid(E*);
        info.accepts = [acceptsAs](Component* c) { return acceptsAs.template operator()<E>(c); };
        if constexpr (std::is_same_v<F, std::list<P>>) {
            info.shape = ReferenceShape::List;
        } else {
            static_assert(std::is_same_v<F, std::vector<P>>, "arrays are std::vector, lists std::list");
            info.shape = ReferenceShape::Array;
            info.assignArray = [member](Component& owner, const std::vector<Component*>& values) {
                std::vector<P> typed;
                typed.reserve(values.size());
                for (Component* value : values) {
                    typed.push_back(dynamic_cast<E*>(value));
                }
                static_cast<T&>(owner).*member = std::move(typed);
            };
        }
    } else {
        static_assert(detail::PointerTraits<F>::kPointer,
                      "reference fields are pointers or collections of them");
    }
    _references.push_back(std::move(info));
    return *this;
}

namespace detail {
std::string DemangledName(const std::type_info& type);
std::string DemangledName(std::type_index type);
}  // namespace detail

// A class name as files and messages spell it: demangled, without namespace.
std::string ShortTypeName(std::type_index type);

template <typename T>
const ClassInfoBase& ClassRegistry::Of() {
    static const ClassInfo<T>* info = [] {
        auto* built = new ClassInfo<T>(ShortTypeName(typeid(T)));
        if constexpr (detail::Describable<T>) {
            T::Describe(*built);
        }
        Add(*built);
        return built;
    }();
    return *info;
}

}  // namespace isles
