#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace isles {

void Lifecycle::Call(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Log::Error("{}.{} on '{}' failed: {}", component.Class().Name(), hookName,
                   component.GetGameObject()->Name(), error.what());
    } catch (...) {
        Log::Error("{}.{} on '{}' failed with an unknown error", component.Class().Name(), hookName,
                   component.GetGameObject()->Name());
    }
}

void Lifecycle::Create(Component& component) {
    GameObject& object = *component.GetGameObject();
    Scene& scene = *object.GetScene();
    // Transforms have no behaviour: they are never created, enabled or updated.
    if (!scene.IsLive() || component._destroyMarked || !object.ActiveInHierarchy() ||
        &component == object.GetTransform()) {
        return;
    }
    if (!component._awoken) {
        component._awoken = true;
        World& world = scene.GetWorld();
        world._components.push_back(&component);
        world._pendingStart.push_back(&component);
        Call(component, &Component::Awake, "Awake");
    }
    SyncEnabled(component);
}

void Lifecycle::SyncEnabled(Component& component) {
    if (!component._awoken || !component.IsAlive()) {
        return;
    }
    bool shouldBeEnabled =
        component._enabled && !component._destroyMarked && component.GetGameObject()->ActiveInHierarchy();
    if (shouldBeEnabled && !component._enabledCalled) {
        component._enabledCalled = true;
        Call(component, &Component::OnEnable, "OnEnable");
    } else if (!shouldBeEnabled && component._enabledCalled) {
        component._enabledCalled = false;
        Call(component, &Component::OnDisable, "OnDisable");
    }
}

void Lifecycle::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform()->Children()) {
        CollectTree(*child->GetGameObject(), out);
    }
}

void Lifecycle::SyncHierarchy(GameObject& root) {
    if (!root.GetScene()->IsLive()) {
        return;
    }
    std::vector<GameObject*> objects;
    CollectTree(root, objects);
    std::vector<Ref<Component>> components;
    for (GameObject* object : objects) {
        for (Component* component : object->Components()) {
            components.emplace_back(component);
        }
    }
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (!component) {
            continue;
        }
        GameObject& object = *component->GetGameObject();
        if (object.ActiveInHierarchy()) {
            Create(*component);
        } else {
            SyncEnabled(*component);
            // An inactive object runs no routines.
            object.GetScene()->GetWorld().Routines().StopAllOwnedBy(*component);
        }
    }
}

void Lifecycle::Retire(Component& component) {
    World& world = component.GetGameObject()->GetScene()->GetWorld();
    world.Routines().StopAllOwnedBy(component);
    if (component._awoken) {
        auto slot = std::find(world._components.begin(), world._components.end(), &component);
        if (slot != world._components.end()) {
            *slot = nullptr;
        }
        std::replace(world._pendingStart.begin(), world._pendingStart.end(), &component,
                     static_cast<Component*>(nullptr));
    }
}

void Lifecycle::DestroyTree(GameObject& root) {
    std::vector<GameObject*> objects;
    CollectTree(root, objects);
    std::vector<Component*> components;
    for (GameObject* object : objects) {
        object->_destroyMarked = true;
        for (Component* component : object->Components()) {
            components.push_back(component);
        }
    }
    for (Component* component : components) {
        component->_destroyMarked = true;
        SyncEnabled(*component);
    }
    for (Component* component : components) {
        Retire(*component);
        if (component->_awoken) {
            Call(*component, &Component::OnDestroy, "OnDestroy");
        }
        component->EndLife();
    }
    for (GameObject* object : objects) {
        object->EndLife();
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    component._destroyMarked = true;
    SyncEnabled(component);
    Retire(component);
    if (component._awoken) {
        Call(component, &Component::OnDestroy, "OnDestroy");
    }
    component.EndLife();
    auto& owned = component.GetGameObject()->_components;
    std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

}  // namespace isles
