#include "engine/assets/TreeReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/core/FieldLimits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace isles {

namespace {

using Target = ReferenceRequest::Target;

// Objects from the root down to transform's own (0 without one).
int DepthOf(const Transform* transform) {
    int depth = 0;
    for (; transform; transform = transform->Parent()) {
        ++depth;
    }
    return depth;
}

// Levels of objects from transform's own down to its deepest descendant.
int HeightOf(const Transform& transform) {
    int height = 0;
    std::vector<std::pair<const Transform*, int>> open{{&transform, 1}};
    while (!open.empty()) {
        auto [next, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (int i = 0; i < next->ChildCount(); ++i) {
            open.emplace_back(next->GetChild(i), level + 1);
        }
    }
    return height;
}

std::string TooDeep() {
    return fmt::format("objects nest more than {} levels deep", TreeReader::kMaxObjectDepth);
}

}  // namespace

TreeReader::TreeReader(ContentLibrary& library, Scene& scene, std::string file, ContentErrors& errors,
                       bool objectsAllowed)
    : _library(library),
      _scene(scene),
      _file(std::move(file)),
      _errors(errors),
      _objectsAllowed(objectsAllowed) {}

void TreeReader::Error(const std::string& path, const std::string& message) {
    _errors.Add(_file, path, message);
}

void TreeReader::ReadRoots(const nlohmann::json& objects, const std::string& path) {
    if (!objects.is_array()) {
        Error(path, "expected a list of objects");
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ReadObject(objects[i], path + "[" + std::to_string(i) + "]", nullptr);
    }
}

GameObject* TreeReader::ReadObject(const nlohmann::json& object, const std::string& path, Transform* parent) {
    // Error lines name the object after its index, so a designer finds it without counting.
    std::string named = path;
    if (auto name = object.find("name"); name != object.end() && name->is_string()) {
        named += ' ';
        named += name->dump();
    }
    if (DepthOf(parent) >= kMaxObjectDepth) {
        Error(named, TooDeep());
        return nullptr;
    }
    GameObject* made = MakeObject(object, named, parent);
    if (made && !parent) {
        _roots.push_back(made);
    }
    return made;
}

GameObject* TreeReader::MakeObject(const nlohmann::json& json, const std::string& path, Transform* parent) {
    if (!json.is_object()) {
        Error(path, "expected an object");
        return nullptr;
    }
    CheckKeys(json, {"name", "active", "layer", "transform", "components", "children", "prefab", "overrides"},
              _file, path, _errors);
    GameObject* object = nullptr;
    std::string prefabFile;
    if (auto prefab = json.find("prefab"); prefab != json.end()) {
        if (!prefab->is_string()) {
            Error(path + ".prefab", "expected the file name of a prefab");
            return nullptr;
        }
        prefabFile = prefab->get<std::string>();
        std::string problem;
        const GameObject* root = _library.FindPrefab(prefabFile, true, problem, _errors);
        if (!root) {
            Error(path + ".prefab", problem);
            return nullptr;
        }
        if (DepthOf(parent) + HeightOf(*root->GetTransform()) > kMaxObjectDepth) {
            Error(path + ".prefab", fmt::format("{} with the objects of prefab '{}'", TooDeep(), prefabFile));
            return nullptr;
        }
        object = Instantiate(*root, _scene, parent);
        if (!object) {
            Error(path + ".prefab", "prefab '" + prefabFile + "' could not be copied");
            return nullptr;
        }
    }
    std::string name;
    if (auto found = json.find("name"); found == json.end()) {
        if (!object) {
            Error(path, "an object needs a \"name\"");
        }
    } else if (!found->is_string()) {
        Error(path + ".name", "expected a string");
    } else {
        name = found->get<std::string>();
        if (object) {
            object->SetName(name);
        }
    }
    if (!object) {
        object = _scene.CreateObject(name, parent);
    }
    if (!parent && _onRoot) {
        _onRoot(*object);
    }
    ReadPlacement(*object, json, path);
    if (auto overrides = json.find("overrides"); overrides != json.end()) {
        if (prefabFile.empty()) {
            Error(path + ".overrides", "only a prefab instance (with \"prefab\") takes overrides");
        } else {
            ApplyOverrides(*object, prefabFile, *overrides, path + ".overrides");
        }
    }
    if (auto components = json.find("components"); components != json.end()) {
        if (!components->is_array()) {
            Error(path + ".components", "expected a list of components");
        } else {
            for (std::size_t i = 0; i < components->size(); ++i) {
                ReadComponent(*object, (*components)[i], path + ".components[" + std::to_string(i) + "]");
            }
        }
    }
    if (auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) {
            Error(path + ".children", "expected a list of objects");
        } else {
            for (std::size_t i = 0; i < children->size(); ++i) {
                ReadObject((*children)[i], path + ".children[" + std::to_string(i) + "]",
                           object->GetTransform());
            }
        }
    }
    return object;
}

void TreeReader::ReadPlacement(GameObject& object, const nlohmann::json& json, const std::string& path) {
    if (auto active = json.find("active"); active != json.end()) {
        if (active->is_boolean()) {
            object.SetActive(active->get<bool>());
        } else {
            Error(path + ".active", "expected true or false");
        }
    }
    if (auto layer = json.find("layer"); layer != json.end()) {
        int value = -1;
        if (layer->is_number_integer() && layer->get<std::int64_t>() >= 0 &&
            layer->get<std::int64_t>() <= 31) {
            value = layer->get<int>();
        }
        if (value < 0) {
            Error(path + ".layer", "expected a layer from 0 to 31, not " + layer->dump());
        } else {
            object.SetLayer(value);
        }
    }
    if (auto transform = json.find("transform"); transform != json.end()) {
        ReadTransform(*object.GetTransform(), *transform, path + ".transform");
    }
}

void TreeReader::ReadTransform(Transform& transform, const nlohmann::json& json, const std::string& path) {
    if (!json.is_object()) {
        Error(path, "expected an object with position, rotation and scale");
        return;
    }
    CheckKeys(json, {"position", "rotation", "scale"}, _file, path, _errors);
    auto read = [&](const char* key, auto apply) {
        auto found = json.find(key);
        if (found == json.end()) {
            return;
        }
        Vec3 value;
        std::string error = FieldCodec<Vec3>::Read(*found, value, *this);
        if (error.empty()) {
            apply(value);
        } else {
            Error(path + "." + key, error);
        }
    };
    read("position", [&](Vec3 v) { transform.SetLocalPosition(v); });
    read("rotation", [&](Vec3 v) { transform.SetLocalEulerAngles(v); });
    read("scale", [&](Vec3 v) { transform.SetLocalScale(v); });
}

void TreeReader::ReadComponent(GameObject& object, const nlohmann::json& json, const std::string& path) {
    if (!json.is_object()) {
        Error(path, "expected an object with a \"class\"");
        return;
    }
    CheckKeys(json, {"class", "enabled", "fields"}, _file, path, _errors);
    auto className = json.find("class");
    if (className == json.end() || !className->is_string()) {
        Error(path + ".class", "expected the name of a component class");
        return;
    }
    std::string name = className->get<std::string>();
    const ClassInfoBase* info = ClassRegistry::FindByName(name);
    if (!info) {
        Error(path + ".class", "unknown class '" + name + "'");
        return;
    }
    if (info == &ClassRegistry::Of<Transform>()) {
        Error(path + ".class", "every object has a Transform; set it with \"transform\"");
        return;
    }
    if (info->IsA(ClassRegistry::Of<ConfigAsset>())) {
        Error(path + ".class",
              "'" + name + "' is a configuration asset: it goes in assets/ and components name its file");
        return;
    }
    Component* component = object.AddComponent(*info);
    if (!component) {
        Error(path + ".class",
              "class '" + name + "' cannot be created: it is abstract or has no default constructor");
        return;
    }
    if (auto enabled = json.find("enabled"); enabled != json.end()) {
        if (enabled->is_boolean()) {
            component->SetEnabled(enabled->get<bool>());
        } else {
            Error(path + ".enabled", "expected true or false");
        }
    }
    if (auto fields = json.find("fields"); fields != json.end()) {
        ReadFields(*component, *fields, path + ".fields");
    }
}

void TreeReader::ReadFields(Component& component, const nlohmann::json& fields, const std::string& path) {
    if (!fields.is_object()) {
        Error(path, "expected an object of field values");
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        std::string fieldPath = path + "." + key;
        const FieldInfo* field = component.Class().FindField(key);
        if (!field) {
            Error(fieldPath, "unknown field '" + key + "' of class " + component.Class().Name());
            continue;
        }
        FieldPathScope scope(*this, fieldPath);
        std::string error = field->read(component, value, *this);
        if (!error.empty()) {
            Error(fieldPath, error);
        } else if (field->limits) {
            ReadLimited(component, *field, value, fieldPath);
        }
    }
}

void TreeReader::ReadLimited(Component& component, const FieldInfo& field, const nlohmann::json& value,
                             const std::string& path) {
    nlohmann::json clamped;
    std::string problem = CheckFieldLimits(value, *field.limits, clamped);
    if (problem.empty()) {
        return;
    }
    // The nearest sane value is used rather than one that lets a count or a speed grow without
    // end; the file itself still loads.
    field.read(component, clamped, *this);
    _library.NoteLimitProblem(_file, path, problem, clamped);
}

void TreeReader::ApplyOverrides(GameObject& instance, const std::string& prefabFile,
                                const nlohmann::json& overrides, const std::string& path) {
    if (!overrides.is_object()) {
        Error(path, "expected an object keyed by object paths inside the prefab");
        return;
    }
    for (const auto& [key, value] : overrides.items()) {
        std::string at = path + "[\"" + key + "\"]";
        GameObject* target = &instance;
        if (!key.empty()) {
            Transform* found = instance.GetTransform()->Find(key);
            target = found ? found->GetGameObject() : nullptr;
        }
        if (!target) {
            Error(at, "prefab '" + prefabFile + "' has no object '" + key + "'");
            continue;
        }
        if (!value.is_object()) {
            Error(at, "expected an object with active, layer, transform or components");
            continue;
        }
        CheckKeys(value, {"active", "layer", "transform", "components"}, _file, at, _errors);
        ReadPlacement(*target, value, at);
        auto components = value.find("components");
        if (components == value.end()) {
            continue;
        }
        if (!components->is_object()) {
            Error(at + ".components", "expected an object keyed by component class");
            continue;
        }
        for (const auto& [className, fields] : components->items()) {
            std::string componentPath = at + ".components." + className;
            Component* component = nullptr;
            for (Component* candidate : target->Components()) {
                if (candidate->Class().Name() == className) {
                    component = candidate;
                    break;
                }
            }
            if (!component) {
                Error(componentPath,
                      "object '" + key + "' of prefab '" + prefabFile + "' has no " + className);
                continue;
            }
            ReadFields(*component, fields, componentPath);
        }
    }
}

std::string TreeReader::ReadReference(const nlohmann::json& value, const ReferenceRequest& request,
                                      std::function<void(Object*)> assign) {
    std::string typeName = ShortTypeName(request.type);
    std::string problem;
    if (request.target == Target::Asset) {
        if (!value.is_string()) {
            return "expected the file name of a " + typeName + " asset";
        }
        std::string file = value.get<std::string>();
        ConfigAsset* asset = _library.FindAsset(file, problem, _errors);
        if (!asset) {
            return problem;
        }
        if (!request.accepts(asset)) {
            return "asset '" + file + "' is a " + asset->Class().Name() + ", not a " + typeName;
        }
        assign(asset);
        return {};
    }
    if (request.target == Target::Prefab) {
        if (!value.is_string()) {
            return "expected the file name of a prefab";
        }
        const GameObject* root = _library.FindPrefab(value.get<std::string>(), false, problem, _errors);
        if (!root) {
            return problem;
        }
        assign(const_cast<GameObject*>(root));
        return {};
    }
    if (!_objectsAllowed) {
        return "a configuration asset cannot refer to objects of a scene";
    }
    std::string objectPath;
    std::string className;
    std::string prefabFile;
    if (value.is_string()) {
        objectPath = value.get<std::string>();
        if (objectPath.empty()) {
            return "the object path is empty";
        }
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            std::string* slot = key == "path"     ? &objectPath
                                : key == "class"  ? &className
                                : key == "prefab" ? &prefabFile
                                                  : nullptr;
            if (!slot || !item.is_string()) {
                return "a reference takes string values for path, class and prefab, not '" + key +
                       "': " + item.dump();
            }
            *slot = item.get<std::string>();
        }
        if (objectPath.empty() == prefabFile.empty()) {
            return "a reference names either a \"path\" or a \"prefab\"";
        }
    } else {
        return "expected an object path, {\"path\": ..., \"class\": ...}, {\"prefab\": ...} or null";
    }
    if (!className.empty()) {
        if (request.target != Target::Component) {
            return "only references to components take a \"class\"";
        }
        if (!ClassRegistry::FindByName(className)) {
            return "unknown class '" + className + "'";
        }
    }
    if (!prefabFile.empty()) {
        // A component is picked from the finished tree; the object itself exists from the start.
        const GameObject* root =
            _library.FindPrefab(prefabFile, request.target == Target::Component, problem, _errors);
        if (!root) {
            return problem;
        }
        Object* target = PickTarget(const_cast<GameObject&>(*root), request, className, problem);
        if (!target) {
            return "prefab '" + prefabFile + "': " + problem;
        }
        assign(target);
        return {};
    }
    _pending.push_back(Pending{objectPath, className, request, std::move(assign), Path()});
    return {};
}

std::string TreeReader::ReadContentKind(const nlohmann::json& value, std::type_index type,
                                        std::function<void(const void*)> assign) {
    if (!value.is_string()) {
        return "expected a file name";
    }
    std::string problem;
    const void* found = _library.FindKind(type, value.get<std::string>(), problem, _errors);
    if (!found) {
        return problem;
    }
    assign(found);
    return {};
}

void TreeReader::ResolveReferences() {
    for (Pending& pending : _pending) {
        GameObject* object = FindInTree(pending.objectPath);
        if (!object) {
            Error(pending.where, "no object at path '" + pending.objectPath + "'");
            continue;
        }
        std::string problem;
        Object* target = PickTarget(*object, pending.request, pending.className, problem);
        if (!target) {
            Error(pending.where, "'" + pending.objectPath + "' " + problem);
            continue;
        }
        pending.assign(target);
    }
    _pending.clear();
}

GameObject* TreeReader::FindInTree(const std::string& objectPath) const {
    std::size_t slash = objectPath.find('/');
    std::string rootName = objectPath.substr(0, slash);
    for (GameObject* root : _roots) {
        if (root->Name() != rootName) {
            continue;
        }
        if (slash == std::string::npos) {
            return root;
        }
        if (Transform* found = root->GetTransform()->Find(objectPath.substr(slash + 1))) {
            return found->GetGameObject();
        }
    }
    return nullptr;
}

Object* TreeReader::PickTarget(GameObject& object, const ReferenceRequest& request,
                               const std::string& className, std::string& problem) const {
    if (request.target == Target::Object) {
        return &object;
    }
    if (request.target == Target::Transform) {
        return object.GetTransform();
    }
    const ClassInfoBase* named = className.empty() ? nullptr : ClassRegistry::FindByName(className);
    for (Component* component : object.Components()) {
        if (request.accepts(component) && (!named || component->Class().IsA(*named))) {
            return component;
        }
    }
    std::string wanted = ShortTypeName(request.type);
    if (named && named->Name() != wanted) {
        wanted = named->Name() + " (as " + wanted + ")";
    }
    problem = "has no " + wanted + " component";
    return nullptr;
}

}  // namespace isles
