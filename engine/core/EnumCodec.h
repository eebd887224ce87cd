#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"

namespace isles {

// Enumerations that declare their names through EnumNames<E> are editor fields stored by name.
template <NamedEnum E>
struct FieldCodec<E> {
    static constexpr bool kSupported = true;

    static std::string Read(const nlohmann::json& j, E& value, FieldReadContext&) {
        if (j.is_string()) {
            if (std::optional<E> named = EnumFromName<E>(j.get_ref<const std::string&>())) {
                value = *named;
                return {};
            }
        }
        return "unknown value " + j.dump() + "; expected one of " + EnumNameList<E>();
    }

    static nlohmann::json Write(const E& value) {
        std::string_view name = EnumToName(value);
        if (!name.empty()) {
            return std::string(name);
        }
        // Only a value cast from outside the enumeration gets here; its number is all there is.
        return static_cast<std::underlying_type_t<E>>(value);
    }

    static void Remap(E&, const RemapTable&) {}

    // Every name in declaration order, for editors that offer the choice.
    static std::vector<std::string> ChoiceNames() {
        std::vector<std::string> names;
        for (const EnumName<E>& entry : EnumNames<E>::kNames) {
            names.emplace_back(entry.name);
        }
        return names;
    }
};

// JSON written elsewhere (signal fields, run summaries, events) names a value the same way.
template <NamedEnum E>
void to_json(nlohmann::json& j, E value) {
    j = FieldCodec<E>::Write(value);
}

}  // namespace isles
