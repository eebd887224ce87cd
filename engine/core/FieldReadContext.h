#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace isles {

class Object;

// What a reference field points at, as its codec tells the reading context.
struct ReferenceRequest {
    enum class Target {
        Object,     // a GameObject of the file's tree, by path
        Transform,  // the transform of an object of the file's tree, by path
        Component,  // a component on an object of the file's tree, by path and optional class
        Asset,      // a configuration asset, by file name
        Prefab,     // the root of a prefab, by file name
    };
    Target target;
    // The field's declared class, for messages.
    std::type_index type;
    // True when a candidate is of the declared class (or a subclass).
    bool (*accepts)(const Object*);
};

// Resolves what a field's JSON names (object paths, components, configuration assets, prefabs and
// other content kinds) while a file is read, and tracks where in the file the reader is.
// The content loader implements the lookups; the base class reads plain values only.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;

    // Reads a reference. Returns what is wrong with the value's form, or an empty string. The
    // target is handed to assign when it is known: at once for assets and prefabs, after the whole
    // tree of the file is built for objects and components. A name that leads nowhere is recorded
    // by the context as an error at Path(). Codecs read references in place, so that the storage
    // assign writes to stays where it is until the file is read.
    virtual std::string ReadReference(const nlohmann::json& value, const ReferenceRequest& request,
                                      std::function<void(Object*)> assign);
    // Reads the file name of a content kind registered for its own folder (animator controllers...)
    // and hands the parsed asset to assign. Same rules as ReadReference.
    virtual std::string ReadContentKind(const nlohmann::json& value, std::type_index type,
                                        std::function<void(const void*)> assign);

    // Path of the value being read inside its file, such as "objects[0].components[1].fields._speed".
    const std::string& Path() const { return _path; }
    // Descends into a member (".name") or an element ("[2]"); Leave undoes the last Enter.
    void Enter(std::string_view step);
    void Leave();

private:
    std::string _path;
    std::vector<std::size_t> _marks;
};

// Enters a step of the path for the lifetime of the scope.
class FieldPathScope {
public:
    FieldPathScope(FieldReadContext& context, std::string_view step) : _context(context) {
        _context.Enter(step);
    }
    ~FieldPathScope() { _context.Leave(); }
    FieldPathScope(const FieldPathScope&) = delete;
    FieldPathScope& operator=(const FieldPathScope&) = delete;

private:
    FieldReadContext& _context;
};

// Joins a path and an error that a nested codec returned: errors that start with their own
// relative path ("[2]: ...", ".name: ...") continue the path, others follow it after ": ".
std::string JoinFieldError(std::string_view path, std::string_view error);

// The error a codec returns for a fault found at path inside its own value: ".floats._Gloss:
// expected a number", so that JoinFieldError continues the field's path with it.
std::string RelativeFieldError(std::string_view path, std::string_view message);

}  // namespace isles
