#pragma once

#include "engine/core/GameObject.h"

namespace isles {

// Helpers on scene objects: component lookup-or-add and bulk moves or destruction of children.
namespace SceneObjectExtensionMethods {

// The object's component of class T (or a subclass), or a newly added T when it has none.
template <typename T>
T* GetOrAddComponent(GameObject& object) {
    if (T* found = object.GetComponent<T>()) {
        return found;
    }
    return object.AddComponent<T>();
}

// Whether the object has a component of class T (or a subclass).
template <typename T>
bool HasComponent(const GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// Destroys the object of every direct child (at the end of the frame, as any destruction).
void DestroyChildrens(GameObject& parent);
// Makes every direct child of from a child of to, keeping world placement.
void MoveChildrens(GameObject& from, GameObject& to);

}  // namespace SceneObjectExtensionMethods

}  // namespace isles
