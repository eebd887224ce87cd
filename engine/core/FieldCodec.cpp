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

namespace {

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (Transform* t = object.GetTransform()->Parent(); t; t = t->Parent()) {
        path = t->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

}  // namespace

nlohmann::json WriteReference(const Object* target, ReferenceRequest::Target kind) {
    if (!target) {
        return nullptr;
    }
    using Target = ReferenceRequest::Target;
    if (kind == Target::Object) {
        return PathOf(*static_cast<const GameObject*>(target));
    }
    const auto* component = dynamic_cast<const Component*>(target);
    if (!component) {
        return nullptr;
    }
    // A configuration asset sits alone on an object of the asset store named after its file.
    if (kind == Target::Asset) {
        return component->GetGameObject()->Name();
    }
    std::string path = PathOf(*component->GetGameObject());
    if (kind == Target::Transform) {
        return path;
    }
    return {{"path", path}, {"class", component->Class().Name()}};
}

}  // namespace isles::detail
