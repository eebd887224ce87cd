#pragma once

#include "engine/core/FieldCodec.h"
#include "game/resources/ResourceType.h"

namespace isles {

// One line of an upgrade's price: the kind of piece and how many of them it costs. With
// isInitialized the line's canvas item keeps its authored text and stays shown once paid.
struct Upgrade {
    ResourceType resourceType = ResourceType::Wood;
    int resourceCountNeeded = 0;
    bool isInitialized = false;

    bool operator==(const Upgrade&) const = default;

    static void Describe(RecordInfo<Upgrade>& r) {
        r.Field("resourceType", &Upgrade::resourceType)
            .Field("resourceCountNeeded", &Upgrade::resourceCountNeeded)
            .Field("isInitialized", &Upgrade::isInitialized);
    }
};

}  // namespace isles
