#include "engine/core/FieldCodec.h"

#include "engine/core/GameObject.h"

namespace isles::detail {

std::string ReadNumbers(const nlohmann::json& j, float* out, std::size_t count) {
    if (!j.is_array() || j.size() != count) {
        return "expected a list of " + std::to_string(count) + " numbers";
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            return "expected a list of " + std::to_string(count) + " numbers";
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = j[i].get<float>();
    }
    return {};
}

std::string ObjectPath(const Object& object) {
    const GameObject* gameObject = dynamic_cast<const GameObject*>(&object);
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        gameObject = component->GetGameObject();
    }
    if (!gameObject) {
        return {};
    }
    std::string path = gameObject->Name();
    for (Transform* t = gameObject->GetTransform()->Parent(); t; t = t->Parent()) {
        path = t->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

}  // namespace isles::detail
