#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/JsonPath.h"
#include "engine/core/Result.h"

namespace isles {
namespace {

using ::testing::ElementsAre;

TEST(ResultTest, AProblemIsOneLineLeavingOutWhatIsEmpty) {
    struct Case {
        Problem problem;
        const char* line;
    };
    const Case cases[] = {
        {{"scenes/A.json", "objects[0].layer", "expected a layer"},
         "scenes/A.json: objects[0].layer: expected a layer"},
        {{"scenes/A.json", "", "no such file"}, "scenes/A.json: no such file"},
        {{"", "floats._Power", "expected a number"}, "floats._Power: expected a number"},
        {{"", "", "expected an object"}, "expected an object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.problem.Line(), c.line);
    }
}

TEST(ResultTest, PathsJoinKeysWithDotsAndIndicesInBrackets) {
    EXPECT_EQ(JsonPathKey("", "objects"), "objects");
    EXPECT_EQ(JsonPathIndex(JsonPathKey("", "objects"), 2), "objects[2]");
    EXPECT_EQ(JsonPathKey(JsonPathIndex("objects", 2), "children"), "objects[2].children");
    EXPECT_EQ(JsonPathKey("fields", "_speed"), "fields._speed");
    EXPECT_EQ(JsonPathKey("overrides", "Lid/Hinge"), R"(overrides["Lid/Hinge"])");
    EXPECT_EQ(JsonPathKey("tags", ""), R"(tags[""])");
}

TEST(ResultTest, HoldsTheValueOrEveryProblem) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(7);
    ASSERT_TRUE(made);
    EXPECT_EQ(*made.Value(), 7);
    std::unique_ptr<int> taken = std::move(made).Value();
    EXPECT_EQ(*taken, 7);

    Result<int> failed = std::vector<Problem>{{"a.json", "x", "first"}, {"a.json", "y", "second"}};
    EXPECT_FALSE(failed);
    EXPECT_THAT(failed.Lines(), ElementsAre("a.json: x: first", "a.json: y: second"));
    EXPECT_EQ(failed.Message(), "a.json: x: first\na.json: y: second");

    Status done = Done{};
    EXPECT_TRUE(done);
    EXPECT_TRUE(done.Problems().empty());
}

// Taking the value of a failed result would read an empty slot: it stops the program instead.
TEST(ResultDeathTest, TakingTheValueOfAFailureStops) {
    if (!kAssertsOn) {
        GTEST_SKIP() << "assertions are off in this build";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Result<std::string> failed = Problem{"a.json", "", "broken"};
    EXPECT_DEATH((void)failed.Value(), "assertion failed: Ok\\(\\)");
}

}  // namespace
}  // namespace isles
