#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

// A built-in shader: what a material made with it starts with, and how the renderer draws it.
class Shader {
public:
    // The built-in shader of that name ("Standard", "Unlit"), or nullptr.
    static const Shader* Find(const std::string& name);
    // The lit shader every material uses unless told otherwise.
    static const Shader& Standard();

    const std::string& Name() const { return _name; }
    // Queue the renderer sorts by when a material does not set its own (2000 opaque geometry).
    int RenderQueue() const { return _renderQueue; }
    // Tags such as "RenderType"; empty when the shader has none of that name.
    std::string Tag(const std::string& name) const;
    // True when lighting and shadows apply.
    bool IsLit() const { return _lit; }

    // Starting values of the shader's properties.
    const std::map<std::string, float>& DefaultFloats() const { return _floats; }
    const std::map<std::string, Color>& DefaultColors() const { return _colors; }
    // Keywords the shader reacts to.
    const std::vector<std::string>& Keywords() const { return _keywords; }

private:
    friend class ShaderLibrary;
    std::string _name;
    int _renderQueue = 2000;
    bool _lit = true;
    std::map<std::string, std::string> _tags;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::vector<std::string> _keywords;
};

}  // namespace isles
