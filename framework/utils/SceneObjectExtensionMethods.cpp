#include "framework/utils/SceneObjectExtensionMethods.h"

#include <vector>

namespace isles::SceneObjectExtensionMethods {

void DestroyChildrens(GameObject& parent) {
    std::vector<Transform*> children = parent.GetTransform()->Children();
    for (Transform* child : children) {
        Destroy(child->GetGameObject());
    }
}

void MoveChildrens(GameObject& from, GameObject& to) {
    // Copied first: reparenting removes each child from the list being walked.
    std::vector<Transform*> children = from.GetTransform()->Children();
    for (Transform* child : children) {
        child->SetParent(to.GetTransform(), true);
    }
}

}  // namespace isles::SceneObjectExtensionMethods
