#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/assets/FixtureClasses.h"

namespace isles {
namespace {

using testing::FixtureCost;
using testing::FixtureKind;
using testing::FixtureLinks;
using testing::FixtureValues;

// Reads one field of a detached component from JSON outside any file, as the loader would.
template <typename T>
std::string ReadField(T& component, const std::string& name, const nlohmann::json& value) {
    const FieldInfo* field = ClassRegistry::Of<T>().FindField(name);
    EXPECT_NE(field, nullptr) << name;
    FieldReadContext context;
    return field ? field->read(component, value, context) : "no field";
}

struct BadValue {
    std::string field;
    nlohmann::json value;
    std::string error;
};

TEST(FieldCodecTest, EachMalformedValueSaysWhatIsWrongAndWhere) {
    testing::RegisterFixtureClasses();
    const std::vector<BadValue> cases = {
        {"_count", 99999999999, "integer 99999999999 is out of range"},
        {"_count", 2.5, "expected an integer"},
        {"_flag", 1, "expected true or false"},
        {"_kind", 1, "unknown value 1; expected one of Wood, Stone, Coal"},
        {"_range", {1}, "expected a list of two values"},
        {"_range", {1, "x"}, "[1]: expected an integer"},
        {"_tint", {1, 2}, "expected a list of 4 numbers"},
        {"_weights", {1, "x"}, "[1]: expected a number"},
        {"_costs", nlohmann::json::parse(R"([{"kind": "Wood"}, {"cost": 1}])"),
         "[1].cost: unknown field 'cost'"},
        {"_costs", nlohmann::json::parse(R"([[1]])"), "[0]: expected an object with the record's fields"},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.field + " = " + c.value.dump());
        FixtureValues values;
        values._count = 7;
        EXPECT_EQ(ReadField(values, c.field, c.value), c.error);
        // A value that was refused leaves the field as it was.
        EXPECT_EQ(values._count, 7);
    }
}

TEST(FieldCodecTest, ReferencesNeedAFileToBeReadIn) {
    testing::RegisterFixtureClasses();
    FixtureLinks links;
    EXPECT_THAT(ReadField(links, "_object", "Player"),
                ::testing::HasSubstr("references cannot be read here"));
    EXPECT_EQ(ReadField(links, "_object", nullptr), "");
    EXPECT_EQ(links._object, nullptr);
}

TEST(FieldCodecTest, WrittenValuesReadBackTheSame) {
    testing::RegisterFixtureClasses();
    FixtureValues original;
    original._count = -4;
    original._speed = 1.25f;
    original._flag = true;
    original._label = "axe";
    original._kind = FixtureKind::Coal;
    original._offset = {3, 4};
    original._point = {1, -2, 3};
    original._tint = {0.5f, 0.5f, 0.25f, 0.75f};
    original._range = {2, 9};
    original._weights = {0.25f, 4.0f};
    original._costs = {{FixtureKind::Stone, 5, true}};
    FixtureValues copy;
    for (const FieldInfo& field : ClassRegistry::Of<FixtureValues>().Fields()) {
        nlohmann::json written = field.write(original);
        EXPECT_EQ(ReadField(copy, field.name, written), "") << field.name << " = " << written.dump();
    }
    EXPECT_EQ(ClassRegistry::Of<FixtureValues>().Fields()[4].write(original), "Coal");
    EXPECT_EQ(copy._count, -4);
    EXPECT_EQ(copy._speed, 1.25f);
    EXPECT_TRUE(copy._flag);
    EXPECT_EQ(copy._label, "axe");
    EXPECT_EQ(copy._kind, FixtureKind::Coal);
    EXPECT_EQ(copy._offset, Vec2(3, 4));
    EXPECT_EQ(copy._point, Vec3(1, -2, 3));
    EXPECT_EQ(copy._tint, Color(0.5f, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(copy._range, std::make_pair(2, 9));
    EXPECT_EQ(copy._weights, original._weights);
    EXPECT_EQ(copy._costs, original._costs);
}

TEST(FieldCodecTest, EnumNamesConvertBothWays) {
    EXPECT_EQ(EnumToName(FixtureKind::Stone), "Stone");
    EXPECT_EQ(EnumFromName<FixtureKind>("Coal"), FixtureKind::Coal);
    EXPECT_EQ(EnumFromName<FixtureKind>("coal"), std::nullopt);
    EXPECT_EQ(EnumToName(static_cast<FixtureKind>(7)), "");
}

}  // namespace
}  // namespace isles
