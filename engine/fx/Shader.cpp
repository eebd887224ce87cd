#include "engine/fx/Shader.h"

namespace isles {

// Builds the built-in shaders once.
class ShaderLibrary {
public:
    static const ShaderLibrary& Get() {
        static const ShaderLibrary library;
        return library;
    }
    const Shader* Find(const std::string& name) const {
        for (const Shader& shader : _shaders) {
            if (shader._name == name) {
                return &shader;
            }
        }
        return nullptr;
    }

private:
    ShaderLibrary() {
        Shader standard;
        standard._name = "Standard";
        standard._tags = {{"RenderType", "Opaque"}};
        standard._colors = {{"_Color", Color::White()}, {"_EmissionColor", Color::Black()}};
        // Blend factor codes: 1 one, 0 zero (opaque drawing with depth writes).
        standard._floats = {{"_Mode", 0.0f},   {"_SrcBlend", 1.0f},   {"_DstBlend", 0.0f}, {"_ZWrite", 1.0f},
                            {"_Cutoff", 0.5f}, {"_Glossiness", 0.5f}, {"_Metallic", 0.0f}};
        standard._keywords = {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON", "_EMISSION"};
        _shaders.push_back(standard);

        Shader unlit;
        unlit._name = "Unlit";
        unlit._lit = false;
        unlit._tags = {{"RenderType", "Opaque"}};
        unlit._colors = {{"_Color", Color::White()}};
        _shaders.push_back(unlit);
    }

    std::vector<Shader> _shaders;
};

const Shader* Shader::Find(const std::string& name) {
    return ShaderLibrary::Get().Find(name);
}

const Shader& Shader::Standard() {
    return *Find("Standard");
}

std::string Shader::Tag(const std::string& name) const {
    auto found = _tags.find(name);
    return found == _tags.end() ? std::string() : found->second;
}

}  // namespace isles
