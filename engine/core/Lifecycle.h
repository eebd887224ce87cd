#pragma once

#include <vector>

namespace isles {

class Component;
class GameObject;

// The engine's internal lifecycle rules: creating, enabling, disabling and destroying components
// as objects are activated, deactivated and destroyed. Hooks that throw are logged.
class Lifecycle {
public:
    // Creates (Awake) the component if it was not, then enables it if it should be.
    static void Create(Component& component);
    // Runs OnEnable/OnDisable when the component's effective state differs from what ran last.
    static void SyncEnabled(Component& component);
    // After an object's effective activation may have changed: creates, enables or disables
    // every component of the object and its descendants as their state now requires.
    static void SyncHierarchy(GameObject& root);
    // Disable and destroy hooks for the object's subtree, then the objects are deleted by the scene.
    static void DestroyTree(GameObject& root);
    // Disable and destroy hooks for one component, which is then removed from its object.
    static void DestroyComponent(Component& component);

    // Calls one hook, logging what it throws.
    static void Call(Component& component, void (Component::*hook)(), const char* hookName);

private:
    static void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    static void Retire(Component& component);
};

}  // namespace isles
