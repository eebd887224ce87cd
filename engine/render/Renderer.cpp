#include "engine/render/Renderer.h"

namespace isles {

void Renderer::Describe(ClassInfo<Renderer>& c) {
    c.Base<Component>().Builtin();
    c.Field("_materials", &Renderer::_materials);
}

Renderer::Renderer(const Renderer& other) : Component(other), _materials(other._materials) {}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.clear();
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials.front() = std::move(material);
    }
    if (!_owned.empty()) {
        _owned.front() = false;
    }
}

std::shared_ptr<Material> Renderer::OwnMaterial(std::size_t slot) {
    _owned.resize(_materials.size(), false);
    if (!_materials[slot]) {
        return nullptr;
    }
    if (!_owned[slot]) {
        _materials[slot] = std::make_shared<Material>(*_materials[slot]);
        _owned[slot] = true;
    }
    return _materials[slot];
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    return _materials.empty() ? nullptr : OwnMaterial(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    _owned.resize(_materials.size(), false);
    _owned.front() = true;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> own;
    for (std::size_t slot = 0; slot < _materials.size(); ++slot) {
        own.push_back(OwnMaterial(slot));
    }
    return own;
}

}  // namespace isles
