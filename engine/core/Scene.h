#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace isles {

class World;

// A tree of scene objects. A live scene runs its components; a scene that is not live (one
// being built, or a store of prefab templates) holds objects whose components were never created.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Position in the build list, or -1 for scenes made outside it.
    int BuildIndex() const { return _buildIndex; }
    World& GetWorld() const { return _world; }
    bool IsLive() const { return _live; }
    // True for a scene built again from its changed files while it was being played (a designer's
    // hot reload) rather than entered: it is the same visit, so what counts a new one skips it.
    bool IsReload() const { return _reload; }

    // A new active object with a transform, under parent or as the last root.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Root transforms in scene order.
    const std::vector<Transform*>& Roots() const { return _roots; }
    // An object by a path of names from a root, such as "Player/StackAnchor".
    GameObject* FindObject(const std::string& path) const;

    // Components of class T (or a subclass) in hierarchy order: roots in order, each depth-first.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](Component& component) {
            found = dynamic_cast<T*>(&component);
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](Component& component) {
            if (auto* typed = dynamic_cast<T*>(&component)) {
                found.push_back(typed);
            }
            return true;
        });
        return found;
    }
    // Calls visit for every component in hierarchy order until it returns false.
    void VisitHierarchy(bool includeInactive, const std::function<bool(Component&)>& visit) const;

    // Number of objects in the scene, marked ones included.
    std::size_t ObjectCount() const { return _objects.size(); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    friend class SceneManager;

    // Makes the scene live and creates the components of its active objects in hierarchy order.
    void GoLive();
    // Destroys every object at once, running their disable and destroy hooks; the scene is no
    // longer live afterwards.
    void DestroyAll();
    void RemoveRoot(Transform* root);
    // Deletes the objects whose destruction is due.
    void DeleteObjects(const std::vector<GameObject*>& objects);

    World& _world;
    std::string _name;
    int _buildIndex;
    bool _live;
    bool _reload = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
};

}  // namespace isles
