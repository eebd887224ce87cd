#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/JsonPath.h"
#include "engine/fx/Material.h"

namespace isles {

namespace {

using nlohmann::json;

std::string ReadColor(const json& j, Color& color) {
    FieldReadContext none;
    return FieldCodec<Color>::Read(j, color, none);
}

// Reads {"name": value, ...} with read(name, value) -> error; a fault is put under its key.
template <typename F>
std::optional<Problem> ReadTable(const json& j, const char* key, F read) {
    auto found = j.find(key);
    if (found == j.end()) {
        return std::nullopt;
    }
    if (!found->is_object()) {
        return Problem{"", key, "expected an object of property names"};
    }
    for (const auto& [property, value] : found->items()) {
        if (std::string error = read(property, value); !error.empty()) {
            return Problem{"", JsonPathKey(key, property), error};
        }
    }
    return std::nullopt;
}

// Fills material from its description; the first fault, under the key it is at, stops it.
std::optional<Problem> ReadInto(const json& j, Material& material) {
    if (!j.is_object()) {
        return Problem{"", "", "expected an object describing the material"};
    }
    for (const auto& entry : j.items()) {
        const std::string& key = entry.key();
        static const char* kKeys[] = {"name",   "shader",  "color",    "renderQueue", "floats",
                                      "colors", "vectors", "keywords", "tags"};
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) ==
            std::end(kKeys)) {
            return Problem{"", JsonPathKey("", key), "unknown key"};
        }
    }
    if (auto found = j.find("name"); found != j.end()) {
        if (!found->is_string()) {
            return Problem{"", "name", "expected a string"};
        }
        material.name = found->get<std::string>();
    }
    if (auto found = j.find("shader"); found != j.end()) {
        const Shader* shader = found->is_string() ? Shader::Find(found->get<std::string>()) : nullptr;
        if (!shader) {
            return Problem{"", "shader", "expected \"Standard\" or \"Unlit\""};
        }
        Material fresh(*shader);
        fresh.name = material.name;
        material = fresh;
    }
    if (auto found = j.find("color"); found != j.end()) {
        Color color;
        if (std::string error = ReadColor(*found, color); !error.empty()) {
            return Problem{"", "color", error};
        }
        material.SetColor(color);
    }
    if (auto found = j.find("renderQueue"); found != j.end()) {
        if (!found->is_number_integer() || found->get<int>() < -1) {
            return Problem{"", "renderQueue", "expected -1 (the shader's own) or a queue number"};
        }
        material.SetRenderQueue(found->get<int>());
    }
    std::optional<Problem> problem =
        ReadTable(j, "floats", [&](const std::string& property, const json& value) {
            if (!value.is_number()) {
                return std::string("expected a number");
            }
            material.SetFloat(property, value.get<float>());
            return std::string();
        });
    if (!problem) {
        problem = ReadTable(j, "colors", [&](const std::string& property, const json& value) {
            Color color;
            std::string fault = ReadColor(value, color);
            if (fault.empty()) {
                material.SetColor(property, color);
            }
            return fault;
        });
    }
    if (!problem) {
        problem = ReadTable(j, "vectors", [&](const std::string& property, const json& value) {
            Vec4 v;
            std::string fault = detail::ReadNumbers(value, &v.x, 4);
            if (fault.empty()) {
                material.SetVector(property, v);
            }
            return fault;
        });
    }
    if (!problem) {
        problem = ReadTable(j, "tags", [&](const std::string& tag, const json& value) {
            if (!value.is_string()) {
                return std::string("expected a string");
            }
            material.SetOverrideTag(tag, value.get<std::string>());
            return std::string();
        });
    }
    if (problem) {
        return problem;
    }
    if (auto found = j.find("keywords"); found != j.end()) {
        if (!found->is_array()) {
            return Problem{"", "keywords", "expected a list of keywords"};
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            const json& keyword = (*found)[i];
            if (!keyword.is_string()) {
                return Problem{"", JsonPathIndex("keywords", i), "expected the name of a keyword"};
            }
            material.EnableKeyword(keyword.get<std::string>());
        }
    }
    return std::nullopt;
}

}  // namespace

Result<Material> ReadMaterial(const json& j) {
    Material material;
    if (std::optional<Problem> problem = ReadInto(j, material)) {
        return std::move(*problem);
    }
    return material;
}

json WriteMaterial(const Material& material) {
    json j = json::object();
    if (!material.name.empty()) {
        j["name"] = material.name;
    }
    j["shader"] = material.GetShader().Name();
    j["renderQueue"] = material.RenderQueue();
    j["floats"] = material.Floats();
    json colors = json::object();
    for (const auto& [property, color] : material.Colors()) {
        colors[property] = FieldCodec<Color>::Write(color);
    }
    j["colors"] = colors;
    json vectors = json::object();
    for (const auto& [property, v] : material.Vectors()) {
        vectors[property] = {v.x, v.y, v.z, v.w};
    }
    j["vectors"] = vectors;
    j["keywords"] = material.EnabledKeywords();
    j["tags"] = material.OverrideTags();
    return j;
}

std::string FieldCodec<std::shared_ptr<Material>>::Read(const json& j, std::shared_ptr<Material>& value,
                                                        FieldReadContext& context) {
    if (j.is_null()) {
        value = nullptr;
        return {};
    }
    if (j.is_string()) {
        auto* source = dynamic_cast<MaterialSource*>(&context);
        if (!source) {
            return "shared materials can only be named in files read by the content loader; describe the "
                   "material inline instead";
        }
        Result<std::shared_ptr<Material>> found = source->FindMaterial(j.get<std::string>());
        if (!found) {
            return found.Problems().front().message;
        }
        value = std::move(found).Value();
        return {};
    }
    Result<Material> material = ReadMaterial(j);
    if (!material) {
        const Problem& problem = material.Problems().front();
        return RelativeFieldError(problem.path, problem.message);
    }
    value = std::make_shared<Material>(std::move(material).Value());
    return {};
}

json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value) {
    return value ? WriteMaterial(*value) : json(nullptr);
}

}  // namespace isles
