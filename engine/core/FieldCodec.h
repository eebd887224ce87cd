#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FieldReadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace isles {

class GameObject;
class Transform;
class ConfigAsset;

// Maps originals to their copies while an object tree is instantiated, so that references
// inside the copied tree point into the copy.
using RemapTable = std::unordered_map<const Object*, Object*>;

// How one editor field of type V is read from JSON, written back and remapped on copy.
// Read returns an empty string on success, otherwise what is wrong with the value (errors of
// nested values start with their relative path, "[2]: ..." or ".name: ...").
template <typename V, typename Enable = void>
struct FieldCodec {
    static constexpr bool kSupported = false;
};

namespace detail {
// True when a signed 64-bit value is within the range of the integer type V.
template <typename V>
constexpr bool FitsSigned(std::int64_t v) {
    if (v < 0) {
        return std::is_signed_v<V> && v >= static_cast<std::int64_t>(std::numeric_limits<V>::min());
    }
    return static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<V>::max());
}
}  // namespace detail

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V>>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, V& value, FieldReadContext&) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!j.is_boolean()) {
                return "expected true or false";
            }
        } else if constexpr (std::is_integral_v<V>) {
            if (!j.is_number_integer()) {
                return "expected an integer";
            }
            // A value that does not fit would silently wrap into another number.
            bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <=
                                                     static_cast<std::uint64_t>(std::numeric_limits<V>::max())
                                               : detail::FitsSigned<V>(j.get<std::int64_t>());
            if (!fits) {
                return "integer " + j.dump() + " is out of range";
            }
        } else {
            if (!j.is_number()) {
                return "expected a number";
            }
        }
        value = j.get<V>();
        return {};
    }
    static nlohmann::json Write(const V& value) { return value; }
    static void Remap(V&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, std::string& value, FieldReadContext&) {
        if (!j.is_string()) {
            return "expected a string";
        }
        value = j.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const std::string& value) { return value; }
    static void Remap(std::string&, const RemapTable&) {}
};

namespace detail {
// Reads a fixed-size array of numbers into out; returns an error text or empty.
std::string ReadNumbers(const nlohmann::json& j, float* out, std::size_t count);
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, Vec2& v, FieldReadContext&) {
        return detail::ReadNumbers(j, &v.x, 2);
    }
    static nlohmann::json Write(const Vec2& v) { return {v.x, v.y}; }
    static void Remap(Vec2&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vec3> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, Vec3& v, FieldReadContext&) {
        return detail::ReadNumbers(j, &v.x, 3);
    }
    static nlohmann::json Write(const Vec3& v) { return {v.x, v.y, v.z}; }
    static void Remap(Vec3&, const RemapTable&) {}
};

template <>
struct FieldCodec<Color> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, Color& c, FieldReadContext&) {
        if (j.is_array() && j.size() == 3) {
            c.a = 1.0f;
            return detail::ReadNumbers(j, &c.r, 3);
        }
        return detail::ReadNumbers(j, &c.r, 4);
    }
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static void Remap(Color&, const RemapTable&) {}
};

// Lists of any supported element type.
template <typename E>
struct FieldCodec<std::vector<E>, std::enable_if_t<FieldCodec<E>::kSupported>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, std::vector<E>& values, FieldReadContext& context) {
        if (!j.is_array()) {
            return "expected a list";
        }
        // Elements are read in place in a vector whose buffer the move below hands over, so
        // references resolved after this call still land in the field.
        std::vector<E> read(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + string.
            std::string step = "[";
            step += std::to_string(i);
            step += ']';
            FieldPathScope scope(context, step);
            std::string error = FieldCodec<E>::Read(j[i], read[i], context);
            if (!error.empty()) {
                return JoinFieldError(step, error);
            }
        }
        values = std::move(read);
        return {};
    }
    static nlohmann::json Write(const std::vector<E>& values) {
        nlohmann::json j = nlohmann::json::array();
        for (const E& value : values) {
            j.push_back(FieldCodec<E>::Write(value));
        }
        return j;
    }
    static void Remap(std::vector<E>& values, const RemapTable& table) {
        for (E& value : values) {
            FieldCodec<E>::Remap(value, table);
        }
    }
};

// Pairs (two integers of a range, a threshold...) as a list of two values.
template <typename A, typename B>
struct FieldCodec<std::pair<A, B>, std::enable_if_t<FieldCodec<A>::kSupported && FieldCodec<B>::kSupported>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, std::pair<A, B>& value, FieldReadContext& context) {
        if (!j.is_array() || j.size() != 2) {
            return "expected a list of two values";
        }
        std::string error;
        {
            FieldPathScope scope(context, "[0]");
            error = FieldCodec<A>::Read(j[0], value.first, context);
        }
        if (!error.empty()) {
            return JoinFieldError("[0]", error);
        }
        FieldPathScope scope(context, "[1]");
        error = FieldCodec<B>::Read(j[1], value.second, context);
        return error.empty() ? error : JoinFieldError("[1]", error);
    }
    static nlohmann::json Write(const std::pair<A, B>& value) {
        return {FieldCodec<A>::Write(value.first), FieldCodec<B>::Write(value.second)};
    }
    static void Remap(std::pair<A, B>& value, const RemapTable& table) {
        FieldCodec<A>::Remap(value.first, table);
        FieldCodec<B>::Remap(value.second, table);
    }
};

// The fields of a value record (a plain struct held by value in a component or an asset, often
// in a list), declared in the record's static Describe(RecordInfo<R>&):
//
//     struct Upgrade {
//         ResourceType resourceType{};
//         int resourceCountNeeded = 0;
//         static void Describe(RecordInfo<Upgrade>& r) {
//             r.Field("resourceType", &Upgrade::resourceType).Field("resourceCountNeeded", ...);
//         }
//     };
//
// A record is written as a JSON object; keys it leaves out keep their defaults.
template <typename R>
class RecordInfo {
public:
    struct Entry {
        std::string name;
        std::function<std::string(R&, const nlohmann::json&, FieldReadContext&)> read;
        std::function<nlohmann::json(const R&)> write;
        std::function<void(R&, const RemapTable&)> remap;
    };

    // Declares one field of the record.
    template <typename V>
    RecordInfo& Field(std::string name, V R::*member) {
        static_assert(FieldCodec<V>::kSupported, "no FieldCodec for this record field type");
        _fields.push_back(
            Entry{std::move(name),
                  [member](R& r, const nlohmann::json& j, FieldReadContext& c) {
                      return FieldCodec<V>::Read(j, r.*member, c);
                  },
                  [member](const R& r) { return FieldCodec<V>::Write(r.*member); },
                  [member](R& r, const RemapTable& table) { FieldCodec<V>::Remap(r.*member, table); }});
        return *this;
    }

    const std::vector<Entry>& Fields() const { return _fields; }

private:
    std::vector<Entry> _fields;
};

// True for structs that describe their fields with a static Describe(RecordInfo<R>&).
template <typename R>
concept DescribedRecord = std::is_class_v<R> && requires(RecordInfo<R>& info) {
    R::Describe(info);
};

// The description of a record type, built on first use.
template <DescribedRecord R>
const RecordInfo<R>& RecordInfoOf() {
    static const RecordInfo<R> info = [] {
        RecordInfo<R> built;
        R::Describe(built);
        return built;
    }();
    return info;
}

template <typename R>
struct FieldCodec<R, std::enable_if_t<DescribedRecord<R>>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, R& value, FieldReadContext& context) {
        if (!j.is_object()) {
            return "expected an object with the record's fields";
        }
        const auto& fields = RecordInfoOf<R>().Fields();
        for (const auto& entry : j.items()) {
            // Named, not a structured binding: clang before 16 cannot capture bindings in a lambda.
            const std::string& key = entry.key();
            const nlohmann::json& item = entry.value();
            std::string step = "." + key;
            auto field =
                std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == key; });
            if (field == fields.end()) {
                return JoinFieldError(step, "unknown field '" + key + "'");
            }
            FieldPathScope scope(context, step);
            std::string error = field->read(value, item, context);
            if (!error.empty()) {
                return JoinFieldError(step, error);
            }
        }
        return {};
    }
    static nlohmann::json Write(const R& value) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& field : RecordInfoOf<R>().Fields()) {
            j[field.name] = field.write(value);
        }
        return j;
    }
    static void Remap(R& value, const RemapTable& table) {
        for (const auto& field : RecordInfoOf<R>().Fields()) {
            field.remap(value, table);
        }
    }
};

// Remaps a raw reference into a copied tree; references outside the tree stay as they are.
template <typename T>
void RemapPointer(T*& pointer, const RemapTable& table) {
    if (!pointer) {
        return;
    }
    auto found = table.find(static_cast<const Object*>(pointer));
    if (found != table.end()) {
        pointer = static_cast<T*>(found->second);
    }
}

namespace detail {
// The JSON that names a referenced object: its path, its object's path and class, or for a
// configuration asset its file.
nlohmann::json WriteReference(const Object* target, ReferenceRequest::Target kind);
}  // namespace detail

// References: GameObject* and Transform* name an object of the same file by path; pointers to a
// component class name an object by path, optionally with the class ({"path": ..., "class": ...});
// pointers to a configuration asset class name its file. null is no reference. On Instantiate,
// references into the copied tree are moved to the copy.
template <typename T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, std::remove_cv_t<T>>>> {
    using Plain = std::remove_cv_t<T>;
    static constexpr bool kSupported = true;

    static ReferenceRequest Request() {
        using Target = ReferenceRequest::Target;
        Target target = Target::Component;
        if constexpr (std::is_same_v<Plain, GameObject>) {
            target = Target::Object;
        } else if constexpr (std::is_same_v<Plain, Transform>) {
            target = Target::Transform;
        } else if constexpr (std::is_base_of_v<ConfigAsset, Plain>) {
            target = Target::Asset;
        }
        return {target, typeid(Plain),
                [](const Object* candidate) { return dynamic_cast<const Plain*>(candidate) != nullptr; }};
    }
    static std::string Read(const nlohmann::json& j, T*& value, FieldReadContext& context) {
        value = nullptr;
        if (j.is_null()) {
            return {};
        }
        return context.ReadReference(j, Request(),
                                     [&value](Object* found) { value = dynamic_cast<Plain*>(found); });
    }
    static nlohmann::json Write(T* const& value) { return detail::WriteReference(value, Request().target); }
    static void Remap(T*& value, const RemapTable& table) { RemapPointer(value, table); }
};

template <typename T>
class Ref;

// A handle to an object, written like a plain pointer to it (a path, an asset's file...).
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    using Pointer = FieldCodec<T*>;
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, Ref<T>& value, FieldReadContext& context) {
        value = nullptr;
        if (j.is_null()) {
            return {};
        }
        return context.ReadReference(j, Pointer::Request(),
                                     [&value](Object* found) { value = dynamic_cast<T*>(found); });
    }
    static nlohmann::json Write(const Ref<T>& value) {
        T* pointer = value.Get();
        return Pointer::Write(pointer);
    }
    static void Remap(Ref<T>& value, const RemapTable& table) {
        T* pointer = value.Get();
        RemapPointer(pointer, table);
        value = pointer;
    }
};

// Content kinds with a folder of their own (animator controllers in anim/...): a const T* field
// names a file of the folder registered for T, whose parsed form the content library keeps for
// the run. Which folder and parser serve T is registered at run time (AssetKinds::Register).
template <typename T>
struct FieldCodec<const T*, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T>>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, const T*& value, FieldReadContext& context) {
        value = nullptr;
        if (j.is_null()) {
            return {};
        }
        return context.ReadContentKind(j, typeid(T),
                                       [&value](const void* found) { value = static_cast<const T*>(found); });
    }
    // The parsed form does not know its file; writing it back is left to whoever registered it.
    static nlohmann::json Write(const T* const&) { return nullptr; }
    static void Remap(const T*&, const RemapTable&) {}
};

}  // namespace isles
