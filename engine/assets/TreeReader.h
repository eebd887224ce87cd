#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentErrors.h"
#include "engine/core/FieldReadContext.h"

namespace isles {

class Component;
struct FieldInfo;
class ContentLibrary;
class GameObject;
class Scene;
class Transform;

// Reads the object trees of one scene or prefab file (or the fields of one configuration asset)
// into a scene that is not live. Paths to objects are collected while the tree is read and
// resolved by ResolveReferences once it is complete; every problem goes to the error list with
// the file and the JSON path.
class TreeReader final : public FieldReadContext {
public:
    // How deep objects may nest in one scene or prefab, the objects of prefab instances included.
    // A deeper object is refused with an error (and its children are not read), so that nothing
    // that walks an object tree runs out of stack.
    static constexpr int kMaxObjectDepth = 100;

    // objectsAllowed is false for configuration assets, which may name assets and prefabs only.
    TreeReader(ContentLibrary& library, Scene& scene, std::string file, ContentErrors& errors,
               bool objectsAllowed = true);

    // Reads a list of objects as roots of the file's tree.
    void ReadRoots(const nlohmann::json& objects, const std::string& path);
    // Reads one object (a plain object or a prefab instance) under parent; nullptr when it
    // could not be made. Top-level objects (no parent) become roots of the file's tree.
    GameObject* ReadObject(const nlohmann::json& object, const std::string& path, Transform* parent);
    // Reads editor fields ({"name": value, ...}) into a component.
    void ReadFields(Component& component, const nlohmann::json& fields, const std::string& path);
    // Calls observe with each root of the file's tree as soon as it exists, before its contents.
    void OnRootCreated(std::function<void(GameObject&)> observe) { _onRoot = std::move(observe); }
    // Gives every reference by path its target; call once, after the whole tree is read.
    void ResolveReferences();

    std::string ReadReference(const nlohmann::json& value, const ReferenceRequest& request,
                              std::function<void(Object*)> assign) override;
    std::string ReadContentKind(const nlohmann::json& value, std::type_index type,
                                std::function<void(const void*)> assign) override;

private:
    struct Pending {
        std::string objectPath;
        std::string className;
        ReferenceRequest request;
        std::function<void(Object*)> assign;
        // Where the reference stands in the file.
        std::string where;
    };

    void Error(const std::string& path, const std::string& message);
    // Checks a field that was read against its limits; a value outside them is clamped into them
    // and reported to the library.
    void ReadLimited(Component& component, const FieldInfo& field, const nlohmann::json& value,
                     const std::string& path);
    GameObject* MakeObject(const nlohmann::json& object, const std::string& path, Transform* parent);
    void ReadTransform(Transform& transform, const nlohmann::json& json, const std::string& path);
    void ReadComponent(GameObject& object, const nlohmann::json& json, const std::string& path);
    void ReadPlacement(GameObject& object, const nlohmann::json& json, const std::string& path);
    void ApplyOverrides(GameObject& instance, const std::string& prefabFile, const nlohmann::json& overrides,
                        const std::string& path);
    GameObject* FindInTree(const std::string& objectPath) const;
    // The object, its transform or its first component that fits request and the named class.
    Object* PickTarget(GameObject& object, const ReferenceRequest& request, const std::string& className,
                       std::string& problem) const;

    ContentLibrary& _library;
    Scene& _scene;
    std::string _file;
    ContentErrors& _errors;
    bool _objectsAllowed;
    std::vector<GameObject*> _roots;
    std::vector<Pending> _pending;
    std::function<void(GameObject&)> _onRoot;
};

}  // namespace isles
