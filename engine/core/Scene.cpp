#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Lifecycle.h"
#include "engine/core/World.h"

namespace isles {

Scene::Scene(World& world, std::string name, int buildIndex, bool live)
    : _world(world), _name(std::move(name)), _buildIndex(buildIndex), _live(live) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* created = object.get();
    _objects.push_back(std::move(object));
    _roots.push_back(created->GetTransform());
    if (parent) {
        created->GetTransform()->SetParent(parent, false);
    }
    return created;
}

GameObject* Scene::FindObject(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->GetGameObject()->Name() != rootName || root->GetGameObject()->IsDestroyMarked()) {
            continue;
        }
        if (slash == std::string::npos) {
            return root->GetGameObject();
        }
        if (Transform* found = root->Find(path.substr(slash + 1))) {
            return found->GetGameObject();
        }
    }
    return nullptr;
}

void Scene::VisitHierarchy(bool includeInactive, const std::function<bool(Component&)>& visit) const {
    bool stopped = false;
    for (Transform* root : _roots) {
        GameObject* object = root->GetGameObject();
        if (object->IsDestroyMarked() || (!includeInactive && !object->ActiveSelf())) {
            continue;
        }
        object->VisitHierarchy(includeInactive, [&](Component& component) {
            stopped = !visit(component);
            return !stopped;
        });
        if (stopped) {
            return;
        }
    }
}

void Scene::GoLive() {
    _live = true;
    // Snapshot the roots: components created now may add objects of their own.
    std::vector<Transform*> roots = _roots;
    for (Transform* root : roots) {
        Lifecycle::SyncHierarchy(*root->GetGameObject());
    }
}

void Scene::DestroyAll() {
    // Objects that destroy hooks make from here on are deleted with the rest and must never have
    // their components created.
    _live = false;
    std::vector<Transform*> roots = _roots;
    for (Transform* root : roots) {
        if (root->GetGameObject()->IsAlive()) {
            Lifecycle::DestroyTree(*root->GetGameObject());
        }
    }
    _roots.clear();
    _objects.clear();
}

void Scene::RemoveRoot(Transform* root) {
    std::erase(_roots, root);
}

void Scene::DeleteObjects(const std::vector<GameObject*>& objects) {
    std::unordered_set<const GameObject*> doomed(objects.begin(), objects.end());
    std::erase_if(_objects,
                  [&](const std::unique_ptr<GameObject>& object) { return doomed.count(object.get()); });
}

}  // namespace isles
