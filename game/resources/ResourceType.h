#pragma once

#include <cstdint>

#include "engine/core/EnumCodec.h"

namespace isles {

// The kinds of resource pieces.
enum class ResourceType : std::int32_t {
    Wood = 0,
    Stone = 1,
    Coal = 2,
};

template <>
struct EnumNames<ResourceType> {
    static constexpr EnumName<ResourceType> kNames[] = {
        {ResourceType::Wood, "Wood"}, {ResourceType::Stone, "Stone"}, {ResourceType::Coal, "Coal"}};
};

// Every kind, in the order maps keyed by kind walk them.
inline constexpr ResourceType kResourceTypes[] = {ResourceType::Wood, ResourceType::Stone,
                                                  ResourceType::Coal};

}  // namespace isles
