#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace isles {

GameObject::GameObject(Scene& scene, std::string name) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    transform->_gameObject = this;
    transform->_class = &ClassRegistry::Of<Transform>();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} for '{}' is outside 0-31; the layer stays {}.", layer, _name, _layer);
        return;
    }
    if (layer == _layer) {
        return;
    }
    _layer = layer;
    // By index: a component's hook may add components.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->OnLayerChanged();
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->Parent()) {
        if (!t->GetGameObject()->_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    Lifecycle::SyncHierarchy(*this);
}

Component* GameObject::AddComponent(const ClassInfoBase& info) {
    std::unique_ptr<Component> component = info.Create();
    if (!component) {
        Log::Error("Class {} cannot be added to '{}': it is abstract or has no default constructor.",
                   info.Name(), _name);
        return nullptr;
    }
    Component* added = component.get();
    Attach(std::move(component), info);
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ClassInfoBase& info) {
    Component& attached = *component;
    attached._gameObject = this;
    attached._class = &info;
    _components.push_back(std::move(component));
    Lifecycle::Create(attached);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> all;
    all.reserve(_components.size());
    for (const auto& component : _components) {
        all.push_back(component.get());
    }
    return all;
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(Component&)>& visit) const {
    // Iterative depth-first walk that stops as soon as visit says so.
    std::vector<const GameObject*> stack{this};
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        for (const auto& component : object->_components) {
            if (!component->_destroyMarked && !visit(*component)) {
                return;
            }
        }
        const auto& children = object->_transform->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const GameObject* childObject = (*child)->GetGameObject();
            if (includeInactive || childObject->_activeSelf) {
                stack.push_back(childObject);
            }
        }
    }
}

void Destroy(GameObject* object) {
    if (!object || object->_destroyMarked) {
        return;
    }
    object->_destroyMarked = true;
    World& world = object->GetScene()->GetWorld();
    world._destroyObjects.emplace_back(object);
}

void Destroy(Component* component) {
    if (!component) {
        return;
    }
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("A transform cannot be destroyed on its own; destroy its object '{}' instead.",
                   component->GetGameObject()->Name());
        return;
    }
    World& world = component->GetWorld();
    world._destroyComponents.emplace_back(component);
}

namespace {

GameObject* CloneTree(const GameObject& original, Scene& scene, Transform* parent, RemapTable& table) {
    GameObject* copy = scene.CreateObject(original.Name(), parent);
    table[&original] = copy;
    table[original.GetTransform()] = copy->GetTransform();
    copy->SetLayer(original.Layer());
    Transform* from = original.GetTransform();
    Transform* to = copy->GetTransform();
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    return copy;
}

}  // namespace

GameObject* GameObject::InstantiatePlaced(const GameObject& original, Scene* scene, Transform* parent,
                                          const Vec3* position, const Quat* rotation) {
    if (!scene) {
        scene = parent ? parent->GetGameObject()->GetScene() : World::Current()->ActiveScene();
    }
    if (parent && parent->GetGameObject()->GetScene() != scene) {
        Log::Error("Cannot instantiate '{}' under '{}': the parent belongs to another scene.",
                   original.Name(), parent->GetGameObject()->Name());
        return nullptr;
    }
    if (!scene) {
        Log::Error("Cannot instantiate '{}': there is no active scene.", original.Name());
        return nullptr;
    }
    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> copies;
    // The copy's root stays inactive until the whole tree and its references are in place, so
    // that no component is created against a half-built copy.
    struct Pending {
        const GameObject* original;
        GameObject* copy;
    };
    std::vector<Pending> objects;
    // The copy's root joins parent only once the tree is copied: a parent inside the original
    // would otherwise be walked into, copying the copy.
    GameObject* root = CloneTree(original, *scene, nullptr, table);
    root->_activeSelf = false;
    objects.push_back({&original, root});
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (Transform* child : objects[i].original->GetTransform()->Children()) {
            GameObject* childCopy =
                CloneTree(*child->GetGameObject(), *scene, objects[i].copy->GetTransform(), table);
            childCopy->_activeSelf = child->GetGameObject()->ActiveSelf();
            objects.push_back({child->GetGameObject(), childCopy});
        }
    }
    for (const Pending& pending : objects) {
        for (Component* component : pending.original->Components()) {
            if (dynamic_cast<Transform*>(component) || component->_destroyMarked) {
                continue;
            }
            std::unique_ptr<Component> copy = component->Class().Copy(*component);
            if (!copy) {
                Log::Error("{} on '{}' cannot be copied; the instance of '{}' goes without it.",
                           component->Class().Name(), pending.original->Name(), original.Name());
                continue;
            }
            Component* added = copy.get();
            pending.copy->Attach(std::move(copy), component->Class());
            table[component] = added;
            copies.emplace_back(component, added);
        }
    }
    for (auto& [from, to] : copies) {
        for (const ClassInfoBase* info = &to->Class(); info; info = info->BaseClass()) {
            for (const FieldInfo& field : info->Fields()) {
                field.remap(*to, table);
            }
        }
    }
    if (parent) {
        root->GetTransform()->SetParent(parent, false);
    }
    if (position && rotation) {
        root->GetTransform()->SetPositionAndRotation(*position, *rotation);
    }
    if (original.ActiveSelf()) {
        root->SetActive(true);
    }
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return GameObject::InstantiatePlaced(original, nullptr, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    return GameObject::InstantiatePlaced(original, nullptr, parent, &position, &rotation);
}

GameObject* Instantiate(const GameObject& original, Scene& scene, Transform* parent) {
    return GameObject::InstantiatePlaced(original, &scene, parent, nullptr, nullptr);
}

}  // namespace isles
