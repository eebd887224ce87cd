#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/PrefabRef.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Component and asset classes that exist only for the content tests, one of each field type the
// loader has to read.
namespace isles::testing {

enum class FixtureKind { Wood, Stone, Coal };

struct FixtureCost {
    FixtureKind kind = FixtureKind::Wood;
    int count = 0;
    bool flag = false;
    static void Describe(RecordInfo<FixtureCost>& r) {
        r.Field("kind", &FixtureCost::kind)
            .Field("count", &FixtureCost::count)
            .Field("flag", &FixtureCost::flag);
    }
    bool operator==(const FixtureCost&) const = default;
};

}  // namespace isles::testing

template <>
struct isles::EnumNames<isles::testing::FixtureKind> {
    using Kind = isles::testing::FixtureKind;
    static constexpr EnumName<Kind> kNames[] = {
        {Kind::Wood, "Wood"}, {Kind::Stone, "Stone"}, {Kind::Coal, "Coal"}};
};

namespace isles::testing {

// A content kind with a folder of its own, parsed by a registered function.
struct FixtureNote {
    std::string text;
};

class FixtureOtherConfig : public ConfigAsset {
public:
    static void Describe(ClassInfo<FixtureOtherConfig>& c) {
        c.Base<ConfigAsset>().Field("value", &FixtureOtherConfig::value);
    }
    int value = 0;
};

class FixtureConfig : public ConfigAsset {
public:
    static void Describe(ClassInfo<FixtureConfig>& c) {
        c.Base<ConfigAsset>()
            .Field("speed", &FixtureConfig::speed)
            .Field("health", &FixtureConfig::health)
            .Field("costs", &FixtureConfig::costs)
            .Field("other", &FixtureConfig::other)
            .Field("spawn", &FixtureConfig::spawn);
    }
    float speed = 0.0f;
    int health = 0;
    std::vector<FixtureCost> costs;
    const FixtureOtherConfig* other = nullptr;
    PrefabRef spawn;
};

class FixtureValues : public Component {
public:
    static void Describe(ClassInfo<FixtureValues>& c) {
        c.Base<Component>()
            .Field("_count", &FixtureValues::_count)
            .Field("_speed", &FixtureValues::_speed)
            .Field("_flag", &FixtureValues::_flag)
            .Field("_label", &FixtureValues::_label)
            .Field("_kind", &FixtureValues::_kind)
            .Field("_offset", &FixtureValues::_offset)
            .Field("_point", &FixtureValues::_point)
            .Field("_tint", &FixtureValues::_tint)
            .Field("_range", &FixtureValues::_range)
            .Field("_weights", &FixtureValues::_weights)
            .Field("_costs", &FixtureValues::_costs);
    }
    int _count = 0;
    float _speed = 0.0f;
    bool _flag = false;
    std::string _label;
    FixtureKind _kind = FixtureKind::Wood;
    Vec2 _offset;
    Vec3 _point;
    Color _tint;
    std::pair<int, int> _range;
    std::vector<float> _weights;
    std::vector<FixtureCost> _costs;
};

class FixtureSpecialValues : public FixtureValues {
public:
    static void Describe(ClassInfo<FixtureSpecialValues>& c) { c.Base<FixtureValues>(); }
};

class FixtureLinks : public Component {
public:
    static void Describe(ClassInfo<FixtureLinks>& c) {
        c.Base<Component>()
            .Field("_object", &FixtureLinks::_object)
            .Field("_transform", &FixtureLinks::_transform)
            .Field("_values", &FixtureLinks::_values)
            .Field("_component", &FixtureLinks::_component)
            .Field("_objects", &FixtureLinks::_objects)
            .Field("_config", &FixtureLinks::_config)
            .Field("_other", &FixtureLinks::_other)
            .Field("_prefab", &FixtureLinks::_prefab)
            .Field("_note", &FixtureLinks::_note);
    }
    GameObject* _object = nullptr;
    Transform* _transform = nullptr;
    FixtureValues* _values = nullptr;
    Component* _component = nullptr;
    std::vector<GameObject*> _objects;
    FixtureConfig* _config = nullptr;
    const FixtureOtherConfig* _other = nullptr;
    PrefabRef _prefab;
    const FixtureNote* _note = nullptr;
};

// Makes the classes above known to scene files.
inline void RegisterFixtureClasses() {
    ClassRegistry::Of<Transform>();
    ClassRegistry::Of<ConfigAsset>();
    ClassRegistry::Of<FixtureOtherConfig>();
    ClassRegistry::Of<FixtureConfig>();
    ClassRegistry::Of<FixtureValues>();
    ClassRegistry::Of<FixtureSpecialValues>();
    ClassRegistry::Of<FixtureLinks>();
}

// The fixture content folders under tests/data.
inline std::filesystem::path FixtureContent(const std::string& name = "content") {
    return std::filesystem::path(ISLES_TEST_DATA_DIR) / name;
}

}  // namespace isles::testing
