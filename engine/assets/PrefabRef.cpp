#include "engine/assets/PrefabRef.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace isles {

GameObject* PrefabRef::Instantiate(Transform* parent) const {
    if (!_root) {
        Log::Error("An empty prefab reference cannot be instantiated; set the field in the scene file.");
        return nullptr;
    }
    return isles::Instantiate(*_root, parent);
}

GameObject* PrefabRef::Instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    if (!_root) {
        Log::Error("An empty prefab reference cannot be instantiated; set the field in the scene file.");
        return nullptr;
    }
    return isles::Instantiate(*_root, position, rotation, parent);
}

std::string FieldCodec<PrefabRef>::Read(const nlohmann::json& j, PrefabRef& value,
                                        FieldReadContext& context) {
    value = PrefabRef();
    if (j.is_null()) {
        return {};
    }
    ReferenceRequest request{
        ReferenceRequest::Target::Prefab, typeid(GameObject),
        [](const Object* candidate) { return dynamic_cast<const GameObject*>(candidate) != nullptr; }};
    std::string file = j.is_string() ? j.get<std::string>() : std::string();
    return context.ReadReference(j, request, [&value, file](Object* found) {
        value = PrefabRef(dynamic_cast<const GameObject*>(found), file);
    });
}

nlohmann::json FieldCodec<PrefabRef>::Write(const PrefabRef& value) {
    return value.Template() ? nlohmann::json(value.File()) : nlohmann::json(nullptr);
}

}  // namespace isles
