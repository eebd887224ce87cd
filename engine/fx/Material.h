#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/fx/Shader.h"

namespace isles {

// How a surface is drawn: a shader and the values it reads (main colour, named numbers, colours
// and vectors, keywords, tags, render queue). Shared by reference between renderers; a copy is a
// new material with the same shader and values.
class Material {
public:
    explicit Material(const Shader& shader = Shader::Standard());

    // A name for messages and files; empty for materials made in code.
    std::string name;

    const Shader& GetShader() const { return *_shader; }
    // Switches the shader; values already set stay.
    void SetShader(const Shader& shader) { _shader = &shader; }

    // The main colour (the colour property "_Color").
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }

    // The queue as set: -1 means the shader's own.
    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    // The queue the renderer sorts by: the material's, or the shader's when it sets none.
    int ResolvedRenderQueue() const { return _renderQueue == -1 ? _shader->RenderQueue() : _renderQueue; }

    // A tag set on the material replaces the shader's tag of that name.
    void SetOverrideTag(const std::string& tag, const std::string& value) { _tags[tag] = value; }
    std::string GetTag(const std::string& tag) const;
    const std::map<std::string, std::string>& OverrideTags() const { return _tags; }

    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) > 0; }
    const std::set<std::string>& EnabledKeywords() const { return _keywords; }

    // Named numbers. Integers are kept as numbers too, so an integer set with SetInt reads back
    // with GetFloat and the other way round. A property never set reads 0.
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    float GetFloat(const std::string& property) const;
    void SetInt(const std::string& property, int value) { _floats[property] = static_cast<float>(value); }
    int GetInt(const std::string& property) const;
    void SetColor(const std::string& property, Color color) { _colors[property] = color; }
    // A colour property never set reads as clear black.
    Color GetColor(const std::string& property) const;
    void SetVector(const std::string& property, Vec4 value) { _vectors[property] = value; }
    Vec4 GetVector(const std::string& property) const;
    // True when the property has a value of any kind.
    bool HasProperty(const std::string& property) const;

    const std::map<std::string, float>& Floats() const { return _floats; }
    const std::map<std::string, Color>& Colors() const { return _colors; }
    const std::map<std::string, Vec4>& Vectors() const { return _vectors; }

    // Takes every value of other (properties, keywords, tags and render queue); the shader stays.
    void CopyPropertiesFrom(const Material& other);

private:
    const Shader* _shader;
    int _renderQueue = -1;
    std::map<std::string, std::string> _tags;
    std::set<std::string> _keywords;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::map<std::string, Vec4> _vectors;
};

// Reads a material from its description:
//   {"shader": "Standard", "color": [1, 0, 0, 1], "renderQueue": 3000, "floats": {"_Glossiness": 0.2},
//    "colors": {"_EmissionColor": [0, 0, 0]}, "vectors": {"_Center": [0, 0, 0, 0]},
//    "keywords": ["_EMISSION"], "tags": {"RenderType": "Opaque"}}
// Every key is optional. The first fault stops the reading; its problem has the path it is at
// ("floats._Glossiness") and no file.
Result<Material> ReadMaterial(const nlohmann::json& j);
nlohmann::json WriteMaterial(const Material& material);

// What a content loader offers while it reads a scene file: shared materials by name. A
// FieldReadContext that can resolve materials also derives from this.
class MaterialSource {
public:
    virtual ~MaterialSource() = default;
    // The material stored under name, or why there is none (the problem's message is enough).
    virtual Result<std::shared_ptr<Material>> FindMaterial(const std::string& name) = 0;
};

// A material field holds a description (a material of its own), the name of a shared material
// the loader knows, or null.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, std::shared_ptr<Material>& value,
                            FieldReadContext& context);
    static nlohmann::json Write(const std::shared_ptr<Material>& value);
    static void Remap(std::shared_ptr<Material>&, const RemapTable&) {}
};

}  // namespace isles
