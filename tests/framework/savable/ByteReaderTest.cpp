#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Assert.h"
#include "framework/savable/ByteReader.h"

namespace isles {
namespace {

constexpr std::array<std::uint8_t, 4> kBytes{1, 2, 3, 4};

TEST(ByteReader, ReadsUpToTheLastByte) {
    ByteReader reader(kBytes);
    reader.Skip(1);
    EXPECT_EQ(reader.Peek(2), 4);
    EXPECT_EQ(reader.Ahead(3).size(), 3u);
    std::array<std::uint8_t, 3> out{};
    reader.Take(out.data(), out.size());
    EXPECT_EQ(out, (std::array<std::uint8_t, 3>{2, 3, 4}));
    EXPECT_EQ(reader.Remaining(), 0u);
    reader.Skip(0);
    EXPECT_EQ(reader.Ahead(0).size(), 0u);
}

// A step past the end would read or move outside the file's bytes: it stops the program instead.
TEST(ByteReaderDeathTest, AStepPastTheEndStops) {
    if (!kAssertsOn) {
        GTEST_SKIP() << "assertions are off in this build";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void(ByteReader&)> step;
    };
    const Case cases[] = {
        {"peek", [](ByteReader& r) { (void)r.Peek(3); }},
        {"take",
         [](ByteReader& r) {
             std::array<std::uint8_t, 4> out{};
             r.Take(out.data(), 4);
         }},
        {"skip", [](ByteReader& r) { r.Skip(4); }},
        {"ahead", [](ByteReader& r) { (void)r.Ahead(4); }},
    };
    for (const Case& c : cases) {
        ByteReader reader(kBytes);
        reader.Skip(1);
        EXPECT_DEATH(c.step(reader), "assertion failed: .*Remaining\\(\\)") << c.name;
    }
}

}  // namespace
}  // namespace isles
