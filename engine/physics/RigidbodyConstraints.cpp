#include "engine/physics/RigidbodyConstraints.h"

#include <cstdint>
#include <string>

namespace isles {

std::string FieldCodec<RigidbodyConstraints>::Read(const nlohmann::json& j, RigidbodyConstraints& value,
                                                   FieldReadContext&) {
    auto readOne = [](const nlohmann::json& item, RigidbodyConstraints& flag) -> std::string {
        std::optional<RigidbodyConstraints> found;
        if (item.is_string()) {
            found = EnumFromName<RigidbodyConstraints>(item.get_ref<const std::string&>());
        }
        if (!found) {
            return "unknown value " + item.dump() + "; expected one of " +
                   EnumNameList<RigidbodyConstraints>();
        }
        flag = *found;
        return {};
    };
    if (!j.is_array()) {
        return readOne(j, value);
    }
    std::uint32_t bits = 0;
    for (const nlohmann::json& item : j) {
        RigidbodyConstraints flag{};
        if (std::string error = readOne(item, flag); !error.empty()) {
            return error;
        }
        bits |= static_cast<std::uint32_t>(flag);
    }
    value = static_cast<RigidbodyConstraints>(bits);
    return {};
}

nlohmann::json FieldCodec<RigidbodyConstraints>::Write(const RigidbodyConstraints& value) {
    if (std::string_view name = EnumToName(value); !name.empty()) {
        return std::string(name);
    }
    // A set without a name of its own is written as the single flags it holds.
    nlohmann::json names = nlohmann::json::array();
    auto bits = static_cast<std::uint32_t>(value);
    for (const EnumName<RigidbodyConstraints>& entry : EnumNames<RigidbodyConstraints>::kNames) {
        auto flag = static_cast<std::uint32_t>(entry.value);
        if (flag != 0 && (flag & (flag - 1)) == 0 && (bits & flag) == flag) {
            names.push_back(entry.name);
        }
    }
    return names;
}

}  // namespace isles
