#include "engine/fx/Material.h"

#include <cmath>

namespace isles {

Material::Material(const Shader& shader) : _shader(&shader) {
    _floats = shader.DefaultFloats();
    _colors = shader.DefaultColors();
}

std::string Material::GetTag(const std::string& tag) const {
    auto found = _tags.find(tag);
    return found == _tags.end() ? _shader->Tag(tag) : found->second;
}

float Material::GetFloat(const std::string& property) const {
    auto found = _floats.find(property);
    return found == _floats.end() ? 0.0f : found->second;
}

int Material::GetInt(const std::string& property) const {
    return static_cast<int>(std::lround(GetFloat(property)));
}

Color Material::GetColor(const std::string& property) const {
    auto found = _colors.find(property);
    return found == _colors.end() ? Color::Clear() : found->second;
}

Vec4 Material::GetVector(const std::string& property) const {
    auto found = _vectors.find(property);
    return found == _vectors.end() ? Vec4() : found->second;
}

bool Material::HasProperty(const std::string& property) const {
    return _floats.count(property) > 0 || _colors.count(property) > 0 || _vectors.count(property) > 0;
}

void Material::CopyPropertiesFrom(const Material& other) {
    _renderQueue = other._renderQueue;
    _tags = other._tags;
    _keywords = other._keywords;
    _floats = other._floats;
    _colors = other._colors;
    _vectors = other._vectors;
}

}  // namespace isles
