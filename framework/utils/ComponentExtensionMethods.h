#pragma once

#include "engine/core/GameObject.h"
#include "framework/utils/SceneObjectExtensionMethods.h"

namespace isles {

// Component helpers that act on the component's object.
namespace ComponentExtensionMethods {

// A new T on the component's object.
template <typename T>
T* AddComponent(Component& component) {
    return component.GetGameObject()->AddComponent<T>();
}

// The T on the component's object, or a newly added one.
template <typename T>
T* GetOrAddComponent(Component& component) {
    return SceneObjectExtensionMethods::GetOrAddComponent<T>(*component.GetGameObject());
}

// Whether the component's object has a T.
template <typename T>
bool HasComponent(const Component& component) {
    return SceneObjectExtensionMethods::HasComponent<T>(*component.GetGameObject());
}

}  // namespace ComponentExtensionMethods

}  // namespace isles
