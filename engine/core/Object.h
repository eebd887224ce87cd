#pragma once

#include <cstdint>
#include <memory>

namespace isles {

// Base of everything in a scene that has an identity and a lifetime (objects and components).
// A copy is a new object with its own identity.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // False once the object has been destroyed; handles to it then read as empty.
    bool IsAlive() const { return static_cast<bool>(_life); }
    // Unique for the run; never reused.
    std::uint64_t InstanceId() const { return _instanceId; }
    // Token whose expiry tells weak handles that this object is gone.
    std::weak_ptr<const void> LifeToken() const { return _life; }
    // How many objects' lives have ended in this process. While it stays the same, no life
    // token has expired, so code holding many handles can skip checking each of them.
    static std::uint64_t LivesEnded();

protected:
    // Ends the object's life early (at destruction time) so that handles stop resolving.
    void EndLife();

private:
    std::shared_ptr<const void> _life;
    std::uint64_t _instanceId;
};

// A weak handle to an object that reads as empty once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object) {
        if (object) {
            _life = object->LifeToken();
        }
    }

    // The object, or nullptr when none was set or it has been destroyed.
    T* Get() const { return _object && !_life.expired() ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace isles
