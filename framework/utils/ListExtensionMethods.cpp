#include "framework/utils/ListExtensionMethods.h"

#include <chrono>
#include <utility>

#include "engine/core/GameObject.h"

namespace isles::ListExtensionMethods {

namespace {

template <typename Key>
std::vector<Vec3> SortedBy(const std::vector<Vec3>& data, Key key) {
    if (data.size() < 2) {
        return data;
    }
    std::vector<Vec3> sorted = data;
    std::stable_sort(sorted.begin(), sorted.end(), [&](Vec3 a, Vec3 b) { return key(a) < key(b); });
    return sorted;
}

}  // namespace

std::vector<GameObject*> SortByDistance(const std::vector<GameObject*>& objects, Vec3 mesureFrom) {
    std::vector<std::pair<float, GameObject*>> keyed;
    keyed.reserve(objects.size());
    for (GameObject* object : objects) {
        keyed.emplace_back(Vec3::Distance(object->GetTransform()->Position(), mesureFrom), object);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& entry : keyed) {
        sorted.push_back(entry.second);
    }
    return sorted;
}

std::vector<Vec3> SortListV3X(const std::vector<Vec3>& data) {
    return SortedBy(data, [](Vec3 v) { return v.x; });
}

std::vector<Vec3> SortListV3Y(const std::vector<Vec3>& data) {
    return SortedBy(data, [](Vec3 v) { return v.y; });
}

std::vector<Vec3> SortListV3Z(const std::vector<Vec3>& data) {
    return SortedBy(data, [](Vec3 v) { return v.z; });
}

Random ClockSeededRandom() {
    return Random(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace isles::ListExtensionMethods
