#include "engine/anim/AnimatorController.h"

namespace isles {

int AnimatorNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

int AnimatorController::FindParameter(int nameHash) const {
    auto found = _parameterByHash.find(nameHash);
    return found == _parameterByHash.end() ? -1 : found->second;
}

int AnimatorController::FindState(int nameHash) const {
    auto found = _stateByHash.find(nameHash);
    return found == _stateByHash.end() ? -1 : found->second;
}

void AnimatorController::Index() {
    _parameterByHash.clear();
    _stateByHash.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        _parameterByHash.emplace(parameters[i].nameHash, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        _stateByHash.emplace(states[i].nameHash, static_cast<int>(i));
    }
}

std::string FieldCodec<std::shared_ptr<const AnimatorController>>::Read(
    const nlohmann::json& j, std::shared_ptr<const AnimatorController>& value, FieldReadContext& context) {
    if (j.is_null()) {
        value = nullptr;
        return {};
    }
    if (!j.is_string()) {
        return "expected the name of an animator controller (a file under anim/) or null";
    }
    auto* source = dynamic_cast<AnimatorControllerSource*>(&context);
    if (!source) {
        // The content loader keeps each parsed file of the anim/ folder for as long as its world
        // runs, and scenes go before it, so the animator may share it without owning it.
        return context.ReadContentKind(j, typeid(AnimatorController), [&value](const void* found) {
            value = std::shared_ptr<const AnimatorController>(static_cast<const AnimatorController*>(found),
                                                              [](const AnimatorController*) {});
        });
    }
    std::string error;
    std::shared_ptr<const AnimatorController> found =
        source->FindAnimatorController(j.get<std::string>(), error);
    if (!found) {
        return error.empty() ? "no animator controller '" + j.get<std::string>() + "'" : error;
    }
    value = std::move(found);
    return {};
}

nlohmann::json FieldCodec<std::shared_ptr<const AnimatorController>>::Write(
    const std::shared_ptr<const AnimatorController>& value) {
    return value ? nlohmann::json(value->name) : nlohmann::json(nullptr);
}

}  // namespace isles
