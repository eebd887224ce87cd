#include "engine/physics/RigidbodyConstraints.h"

#include "engine/physics/NamedEnum.h"

namespace isles {

namespace {

constexpr std::pair<RigidbodyConstraints, const char*> kNames[] = {
    {RigidbodyConstraints::None, "None"},
    {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
    {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
    {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
    {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
    {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
    {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    {RigidbodyConstraints::FreezePosition, "FreezePosition"},
    {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
    {RigidbodyConstraints::FreezeAll, "FreezeAll"},
};

constexpr NamedEnum<RigidbodyConstraints> kConstraintNames{kNames};

}  // namespace

std::string FieldCodec<RigidbodyConstraints>::Read(const nlohmann::json& j, RigidbodyConstraints& value,
                                                   FieldReadContext&) {
    return kConstraintNames.ReadFlags(j, value);
}

nlohmann::json FieldCodec<RigidbodyConstraints>::Write(const RigidbodyConstraints& value) {
    return kConstraintNames.WriteFlags(value);
}

}  // namespace isles
