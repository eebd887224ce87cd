#include "engine/core/StateHash.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace isles {

void StateHash::MixBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
    }
}

void StateHash::Mix(std::string_view text) {
    // The length first, so "ab" + "c" and "a" + "bc" differ.
    Mix(static_cast<long long>(text.size()));
    MixBytes(text.data(), text.size());
}

void StateHash::Mix(long long value) {
    // Byte by byte from the lowest, the same on every platform.
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        unsigned char byte = static_cast<unsigned char>(bits >> (8 * i));
        MixBytes(&byte, 1);
    }
}

void StateHash::MixRounded(double value) {
    // Past this a position is no longer a place in a level; such values mix as one marker each.
    constexpr double kLargest = 1e12;
    if (std::isnan(value)) {
        Mix(std::string_view("nan"));
    } else if (!(std::fabs(value) < kLargest)) {
        Mix(std::string_view(value > 0 ? "+big" : "-big"));
    } else {
        Mix(std::llround(value / kStep));
    }
}

void StateHash::Mix(const Vec3& v) {
    MixRounded(v.x);
    MixRounded(v.y);
    MixRounded(v.z);
}

void StateHash::Mix(const Quat& q) {
    // Pick the one of q and -q whose first clearly non-zero component is positive.
    float sign = 1.0f;
    for (float c : {q.w, q.x, q.y, q.z}) {
        if (std::fabs(c) >= kStep / 2) {
            sign = c < 0 ? -1.0f : 1.0f;
            break;
        }
    }
    MixRounded(sign * q.x);
    MixRounded(sign * q.y);
    MixRounded(sign * q.z);
    MixRounded(sign * q.w);
}

namespace {

std::string PathOf(const Transform& transform) {
    std::string path = transform.GetGameObject()->Name();
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
        path = t->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

}  // namespace

void StateHash::Mix(const Scene& scene) {
    scene.VisitHierarchy(false, [&](Component& component) {
        if (auto* t = dynamic_cast<Transform*>(&component)) {
            Mix(std::string_view(PathOf(*t)));
            Mix(t->Position());
            Mix(t->Rotation());
        }
        return true;
    });
}

void StateHash::Mix(const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    // The kind first, so an empty list and an empty object, or 1 and "1", differ.
    Mix(static_cast<long long>(value.type()));
    switch (value.type()) {
        case Type::object:
            // nlohmann's object keeps its keys sorted, whatever order they were added in.
            for (const auto& [key, item] : value.items()) {
                Mix(std::string_view(key));
                Mix(item);
            }
            break;
        case Type::array:
            Mix(static_cast<long long>(value.size()));
            for (const nlohmann::json& item : value) {
                Mix(item);
            }
            break;
        case Type::string:
            Mix(std::string_view(value.get_ref<const std::string&>()));
            break;
        case Type::boolean:
            Mix(value.get<bool>() ? 1LL : 0LL);
            break;
        case Type::number_integer:
            Mix(value.get<long long>());
            break;
        case Type::number_unsigned:
            Mix(static_cast<long long>(value.get<std::uint64_t>()));
            break;
        case Type::number_float:
            MixRounded(value.get<double>());
            break;
        default:
            break;
    }
}

std::string StateHash::Hex() const {
    return fmt::format("{:016x}", _hash);
}

}  // namespace isles
