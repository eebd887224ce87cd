#pragma once

#include <cstdint>

#include "engine/core/EnumCodec.h"

namespace isles {

// The virtual cameras the camera director switches between.
enum class CamerasType : std::int32_t {
    Main = 0,
    InitialCamera = 1,
    Princess = 2,
    Fly = 3,
};

template <>
struct EnumNames<CamerasType> {
    static constexpr EnumName<CamerasType> kNames[] = {{CamerasType::Main, "Main"},
                                                       {CamerasType::InitialCamera, "InitialCamera"},
                                                       {CamerasType::Princess, "Princess"},
                                                       {CamerasType::Fly, "Fly"}};
};

}  // namespace isles
