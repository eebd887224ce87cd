#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace isles {

// The kinds of resource pieces.
enum class ResourceType : std::int32_t {
    Wood = 0,
    Stone = 1,
    Coal = 2,
};

NLOHMANN_JSON_SERIALIZE_ENUM(ResourceType, {{ResourceType::Wood, "Wood"},
                                            {ResourceType::Stone, "Stone"},
                                            {ResourceType::Coal, "Coal"}})

}  // namespace isles
