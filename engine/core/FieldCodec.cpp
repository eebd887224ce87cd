#include "engine/core/FieldCodec.h"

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

}  // namespace isles::detail
