#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace isles {

class Object;

// Maps originals to their copies while an object tree is instantiated, so that references
// inside the copied tree point into the copy.
using RemapTable = std::unordered_map<const Object*, Object*>;

// Resolves what a field's JSON names (object paths, assets, prefabs) while a file is read.
// The content loader implements it; plain values need none.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
};

// How one editor field of type V is read from JSON, written back and remapped on copy.
// Read returns an empty string on success, otherwise what is wrong with the value.
template <typename V, typename Enable = void>
struct FieldCodec {
    static constexpr bool kSupported = false;
};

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
        std::vector<E> read(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string error = FieldCodec<E>::Read(j[i], read[i], context);
            if (!error.empty()) {
                // Built by appending: GCC 12 at -O3 misreads a literal-first concatenation as an
                // overlapping copy and -Werror stops the release build.
                std::string where = "[";
                where += std::to_string(i);
                where += "]: ";
                where += error;
                return where;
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

}  // namespace isles
