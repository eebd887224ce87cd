#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace isles {

// The virtual cameras the camera director switches between.
enum class CamerasType : std::int32_t {
    Main = 0,
    InitialCamera = 1,
    Princess = 2,
    Fly = 3,
};

NLOHMANN_JSON_SERIALIZE_ENUM(CamerasType, {{CamerasType::Main, "Main"},
                                           {CamerasType::InitialCamera, "InitialCamera"},
                                           {CamerasType::Princess, "Princess"},
                                           {CamerasType::Fly, "Fly"}})

}  // namespace isles
