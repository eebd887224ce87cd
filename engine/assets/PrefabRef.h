#pragma once

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace isles {

class GameObject;
class Transform;

// A reference to a prefab (content/prefabs/*.json) that can be instantiated. Editor fields of this
// type are written as the prefab's file name. The template it points at lives in the content
// library's prefab store for the whole run.
class PrefabRef {
public:
    PrefabRef() = default;
    PrefabRef(const GameObject* prefabRoot, std::string file) : _root(prefabRoot), _file(std::move(file)) {}

    // The prefab's root object in the store (never live), or nullptr for an empty reference.
    const GameObject* Template() const { return _root; }
    // The prefab's file, relative to the prefabs folder ("Tree.json").
    const std::string& File() const { return _file; }
    explicit operator bool() const { return _root != nullptr; }
    bool operator==(const PrefabRef& other) const { return _root == other._root; }

    // A live copy under parent (nullptr: a new root of the active scene); nullptr, with an error
    // logged, when the reference is empty.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

private:
    const GameObject* _root = nullptr;
    std::string _file;
};

template <>
struct FieldCodec<PrefabRef> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, PrefabRef& value, FieldReadContext& context);
    static nlohmann::json Write(const PrefabRef& value);
    // A prefab lives outside every copied tree: nothing to remap.
    static void Remap(PrefabRef&, const RemapTable&) {}
};

}  // namespace isles
