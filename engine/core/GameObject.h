#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace isles {

class Scene;
class GameObject;
void Destroy(GameObject* object);
GameObject* Instantiate(const GameObject& original, Transform* parent);
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent);
GameObject* Instantiate(const GameObject& original, Scene& scene, Transform* parent);

// A scene object: a name, a layer (0-31), an active flag, a transform and components.
// Objects are made by Scene::CreateObject or Instantiate and go away through Destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    // Layers outside 0-31 are refused with an error.
    void SetLayer(int layer);
    Scene* GetScene() const { return _scene; }
    Transform* GetTransform() const { return _transform; }

    // Own flag.
    bool ActiveSelf() const { return _activeSelf; }
    // Own flag and every ancestor's.
    bool ActiveInHierarchy() const;
    // Activation creates components that were never created, then enables them; deactivation
    // disables them and ends every routine they own.
    void SetActive(bool active);
    // True once Destroy was called on the object (it goes away at the end of the frame).
    bool IsDestroyMarked() const { return _destroyMarked; }

    // Adds a component of class T (created at once when the object is active in a live scene).
    template <typename T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* added = component.get();
        Attach(std::move(component), ClassRegistry::Of<T>());
        return added;
    }
    // Adds a component of a registered class by its description; nullptr for abstract classes.
    Component* AddComponent(const ClassInfoBase& info);

    // Lookups accept the class and its subclasses.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (!component->_destroyMarked) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->_destroyMarked) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // This object first, then descendants depth-first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](Component& component) {
            if (!found) {
                found = dynamic_cast<T*>(&component);
            }
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](Component& component) {
            if (auto* typed = dynamic_cast<T*>(&component)) {
                found.push_back(typed);
            }
            return true;
        });
        return found;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Every component, the transform first.
    std::vector<Component*> Components() const;
    // Calls visit on the components of this object and its descendants in hierarchy order until
    // visit returns false. Inactive objects (this one included) are skipped unless includeInactive.
    void VisitHierarchy(bool includeInactive, const std::function<bool(Component&)>& visit) const;

private:
    friend class Scene;
    friend class Lifecycle;
    friend void Destroy(GameObject*);
    friend GameObject* Instantiate(const GameObject&, Transform*);
    friend GameObject* Instantiate(const GameObject&, Vec3, Quat, Transform*);
    friend GameObject* Instantiate(const GameObject&, Scene&, Transform*);
    GameObject(Scene& scene, std::string name);
    static GameObject* InstantiatePlaced(const GameObject& original, Scene* scene, Transform* parent,
                                         const Vec3* position, const Quat* rotation);
    void Attach(std::unique_ptr<Component> component, const ClassInfoBase& info);

    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyMarked = false;
    Scene* _scene;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = _transform; t; t = t->Parent()) {
        GameObject* object = t->GetGameObject();
        if (includeInactive || object->ActiveInHierarchy()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

// Marks an object (with its descendants) or a component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);

// A deep copy of an object and its descendants, placed under parent (nullptr: a new root of the
// active scene). References inside the copied tree point into the copy.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
// The same copy made in a given scene (one being built, say), under parent or as a new root there.
GameObject* Instantiate(const GameObject& original, Scene& scene, Transform* parent = nullptr);

}  // namespace isles
