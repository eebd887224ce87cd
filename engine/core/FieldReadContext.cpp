#include "engine/core/FieldReadContext.h"

namespace isles {

std::string FieldReadContext::ReadReference(const nlohmann::json&, const ReferenceRequest&,
                                            std::function<void(Object*)>) {
    return "references cannot be read here: only scene, prefab and asset files name other objects";
}

std::string FieldReadContext::ReadContentKind(const nlohmann::json&, std::type_index,
                                              std::function<void(const void*)>) {
    return "content files cannot be named here: only scene, prefab and asset files name them";
}

void FieldReadContext::Enter(std::string_view step) {
    _marks.push_back(_path.size());
    _path += step;
}

void FieldReadContext::Leave() {
    if (!_marks.empty()) {
        _path.resize(_marks.back());
        _marks.pop_back();
    }
}

std::string JoinFieldError(std::string_view path, std::string_view error) {
    std::string joined(path);
    if (!error.empty() && (error.front() == '[' || error.front() == '.')) {
        joined += error;
    } else {
        joined += path.empty() ? "" : ": ";
        joined += error;
    }
    return joined;
}

std::string RelativeFieldError(std::string_view path, std::string_view message) {
    if (path.empty()) {
        return std::string(message);
    }
    std::string error = path.front() == '[' ? "" : ".";
    error += path;
    error += ": ";
    error += message;
    return error;
}

}  // namespace isles
