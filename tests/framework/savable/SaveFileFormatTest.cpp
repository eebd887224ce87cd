#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/savable/SaveFileFormat.h"
#include "tests/framework/savable/MemoryFile.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::Hex;

// The example store: int32 7 under id 5 and "abc" under id 2.
DataSource Example() {
    DataSource data;
    data.CountInts = 1;
    data.IntIds = {5};
    data.Ints = {7};
    data.CountString = 1;
    data.StringIds = {2};
    data.Strings = {"abc"};
    return data;
}

const char* kExampleFile = "01 00 07 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 01 00 03 61 62 63 02 00";

TEST(SaveFileFormat, AnEmptyStoreIsFourteenZeroBytesAndReadsBackEmpty) {
    EXPECT_EQ(SaveFileFormat::Write(DataSource{}), std::vector<std::uint8_t>(14, 0));
    EXPECT_EQ(SaveFileFormat::Read(std::vector<std::uint8_t>(14, 0)), DataSource{});
    EXPECT_EQ(SaveFileFormat::Read({}), DataSource{});
}

TEST(SaveFileFormat, TheExampleStoreIsExactlyItsTwentySixBytes) {
    std::vector<std::uint8_t> bytes = SaveFileFormat::Write(Example());
    EXPECT_EQ(bytes.size(), 26u);
    EXPECT_EQ(bytes, Hex(kExampleFile));
    EXPECT_EQ(SaveFileFormat::Read(Hex(kExampleFile)), Example());
}

TEST(SaveFileFormat, EveryTypeRoundTripsWithItsExtremes) {
    DataSource data;
    data.CountInts = 2;
    data.IntIds = {0, 65535};
    data.Ints = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    data.CountUInts = 1;
    data.UIntIds = {9};
    data.UInts = {0xFFFFFFFFu};
    data.CountLong = 1;
    data.LongIds = {1};
    data.Longs = {std::numeric_limits<std::int64_t>::min()};
    data.CountULong = 1;
    data.ULongIds = {2};
    data.ULongs = {0xFFFFFFFFFFFFFFFFull};
    data.CountFloat = 3;
    data.FloatIds = {3, 4, 5};
    data.Floats = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min()};
    data.CountDouble = 2;
    data.DoubleIds = {6, 7};
    data.Doubles = {-1e308, std::numeric_limits<double>::infinity()};
    data.CountString = 5;
    data.StringIds = {8, 9, 10, 11, 12};
    data.Strings = {"", "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x8C\xB2", std::string(127, 'a'),
                    std::string(128, 'b'), std::string(16384, 'c')};
    EXPECT_EQ(SaveFileFormat::Read(SaveFileFormat::Write(data)), data);
    // The negative zero keeps its sign bit.
    EXPECT_TRUE(std::signbit(SaveFileFormat::Read(SaveFileFormat::Write(data)).Floats[1]));
}

TEST(SaveFileFormat, NumbersAreLittleEndianAndValuesComeBeforeIds) {
    DataSource data;
    data.CountDouble = 2;
    data.DoubleIds = {0x0102, 0x0304};
    data.Doubles = {1.0, -2.0};
    std::vector<std::uint8_t> bytes = SaveFileFormat::Write(data);
    // Five empty sections, then the float64 section, then the empty string section.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.end()),
              Hex("02 00  00 00 00 00 00 00 f0 3f  00 00 00 00 00 00 00 c0  02 01 04 03  00 00"));
}

TEST(SaveFileFormat, StringLengthsUseOneByteUpTo127AndMoreBytesBeyond) {
    struct Case {
        std::size_t length;
        const char* prefix;
    };
    const Case cases[] = {{0, "00"}, {127, "7f"}, {128, "80 01"}, {16383, "ff 7f"}, {16384, "80 80 01"}};
    for (const Case& c : cases) {
        DataSource data;
        data.CountString = 1;
        data.StringIds = {1};
        data.Strings = {std::string(c.length, 'x')};
        std::vector<std::uint8_t> bytes = SaveFileFormat::Write(data);
        std::vector<std::uint8_t> prefix = Hex(c.prefix);
        EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), bytes.begin() + 14)) << c.length;
        EXPECT_EQ(bytes.size(), 14 + prefix.size() + c.length + 2);
    }
}

TEST(SaveFileFormat, AValueEndingExactlyAtTheEndOfTheFileIsRead) {
    // int32 count 1, value 7, id 5: nothing more.
    DataSource data = SaveFileFormat::Read(Hex("01 00 07 00 00 00 05 00"));
    EXPECT_THAT(data.Ints, ElementsAre(7));
    EXPECT_THAT(data.IntIds, ElementsAre(5));
    EXPECT_EQ(data.CountUInts, 0);
    EXPECT_EQ(data.CountString, 0);
}

TEST(SaveFileFormat, BytesAfterTheStringSectionAreIgnored) {
    std::vector<std::uint8_t> bytes = Hex(kExampleFile);
    bytes.insert(bytes.end(), {0xFF, 0x01, 0x02, 0x00});
    EXPECT_EQ(SaveFileFormat::Read(bytes), Example());
}

TEST(SaveFileFormat, AFileCutShortKeepsItsCountsWithDefaultEntries) {
    // Empty int32, uint32 sections, then int64 count 3 and nothing more.
    DataSource data = SaveFileFormat::Read(Hex("00 00 00 00 03 00"));
    EXPECT_EQ(data.CountLong, 3);
    EXPECT_THAT(data.Longs, ElementsAre(0, 0, 0));
    EXPECT_THAT(data.LongIds, ElementsAre(0, 0, 0));
    EXPECT_EQ(data.CountULong, 0);
    EXPECT_EQ(data.CountFloat, 0);
    EXPECT_EQ(data.CountDouble, 0);
    EXPECT_EQ(data.CountString, 0);

    // A value cut in the middle is not read and the position stays: the ids, sharing that
    // position, are read from the bytes the value could not use.
    DataSource cut = SaveFileFormat::Read(Hex("02 00 07 00 00 00 08 00"));
    EXPECT_THAT(cut.Ints, ElementsAre(7, 0));
    EXPECT_THAT(cut.IntIds, ElementsAre(8, 0));
}

TEST(SaveFileFormat, AHugeCountOverAShortFileGivesDefaultEntriesOnly) {
    DataSource data = SaveFileFormat::Read(Hex("ff ff 01 00 00 00"));
    EXPECT_EQ(data.CountInts, 65535);
    ASSERT_EQ(data.Ints.size(), 65535u);
    EXPECT_EQ(data.Ints[0], 1);
    EXPECT_EQ(data.Ints[1], 0);
    EXPECT_EQ(data.IntIds.size(), 65535u);
}

// Six empty sections before the string section.
std::vector<std::uint8_t> StringSection(const std::string& hex) {
    std::vector<std::uint8_t> bytes(12, 0);
    std::vector<std::uint8_t> rest = Hex(hex);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

TEST(SaveFileFormat, UnreadableStringsAreEmptyAndLeaveThePositionWhereItWas) {
    struct Case {
        const char* name;
        const char* hex;
        std::uint16_t expectedId;
    };
    const Case cases[] = {
        // Length 200 with ten bytes left: the id is then read from the prefix bytes themselves.
        {"length past the end", "01 00 c8 01 61 62 63 64 65 66 67 68", 0x01C8},
        {"prefix of six bytes", "01 00 ff ff ff ff ff 00 09 00", 0xFFFF},
        {"five-byte prefix of a huge length", "01 00 ff ff ff ff 7f 61 61", 0xFFFF},
        {"prefix cut by the end", "01 00 80", 0},
    };
    for (const Case& c : cases) {
        DataSource data = SaveFileFormat::Read(StringSection(c.hex));
        ASSERT_EQ(data.CountString, 1) << c.name;
        EXPECT_EQ(data.Strings[0], "") << c.name;
        EXPECT_EQ(data.StringIds[0], c.expectedId) << c.name;
    }
    // A five-byte prefix is still read when its length fits.
    DataSource five = SaveFileFormat::Read(StringSection("01 00 82 80 80 80 00 61 62 07 00"));
    EXPECT_THAT(five.Strings, ElementsAre("ab"));
    EXPECT_THAT(five.StringIds, ElementsAre(7));
}

TEST(SaveFileFormat, InvalidUtf8BecomesTheReplacementCharacter) {
    struct Case {
        const char* name;
        const char* hex;
        std::string expected;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"valid multi-byte text", "c3 a9 e2 82 ac", "\xC3\xA9\xE2\x82\xAC"},
        {"lone continuation byte", "61 80 62", "a" + r + "b"},
        {"overlong form", "c0 80", r + r},
        {"encoded surrogate", "ed a0 80", r + r + r},
        {"past U+10FFFF", "f4 90 80 80", r + r + r + r},
        {"sequence cut by the text's end", "e2 82", r},
        {"sequence cut by a plain byte", "e2 82 41", r + "A"},
        {"byte that never occurs", "ff", r},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> text = Hex(c.hex);
        std::vector<std::uint8_t> section = {1, 0, static_cast<std::uint8_t>(text.size())};
        section.insert(section.end(), text.begin(), text.end());
        section.insert(section.end(), {1, 0});
        std::vector<std::uint8_t> bytes(12, 0);
        bytes.insert(bytes.end(), section.begin(), section.end());
        DataSource data = SaveFileFormat::Read(bytes);
        ASSERT_EQ(data.Strings.size(), 1u) << c.name;
        EXPECT_EQ(data.Strings[0], c.expected) << c.name;
        EXPECT_THAT(data.StringIds, ElementsAre(1)) << c.name;
    }
}

TEST(SaveFileFormat, StringsThatAreNotUtf8AreWrittenRepaired) {
    DataSource data;
    data.CountString = 1;
    data.StringIds = {3};
    data.Strings = {"a\xFF"};
    std::vector<std::uint8_t> bytes = SaveFileFormat::Write(data);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 12, bytes.end()), Hex("01 00 04 61 ef bf bd 03 00"));
}

TEST(SaveFileFormat, ACountLargerThanTheArraysWritesOnlyWhatTheArraysHold) {
    DataSource data;
    data.CountInts = 3;
    data.IntIds = {1};
    data.Ints = {2};
    EXPECT_EQ(SaveFileFormat::Read(SaveFileFormat::Write(data)).CountInts, 1);
}

TEST(SaveFileFormat, DamageNamesWhatKeepsBytesFromBeingAWholeFile) {
    struct Case {
        const char* bytes;
        const char* damage;
    };
    const Case cases[] = {
        {kExampleFile, ""},
        {"", ""},
        {"00 00 00 00 00 00 00 00 00 00 00 00 00 00", ""},
        {"ff ff", "the tables it announces take 393224 bytes, the file has 2"},
        {"01 00 07 00 00", "the tables it announces take 20 bytes, the file has 5"},
        {"00 00 00 00 00 00 00 00 00 00 00 00 00 00 2a",
         "the tables it announces take 14 bytes, the file has 15"},
        // A string whose length runs past the end, one that is not UTF-8, and a length written
        // in two bytes where one does.
        {"00 00 00 00 00 00 00 00 00 00 00 00 01 00 09 61 02 00",
         "the tables it announces take 17 bytes, the file has 18"},
        {"00 00 00 00 00 00 00 00 00 00 00 00 01 00 01 ff 02 00",
         "the tables it announces take 20 bytes, the file has 18"},
        {"00 00 00 00 00 00 00 00 00 00 00 00 01 00 81 00 61 02 00",
         "the tables it announces take 18 bytes, the file has 19"},
        // A cut four-byte sequence, read as one replacement character of the same length.
        {"00 00 00 00 00 00 00 00 00 00 00 00 01 00 03 f0 9f 98 02 00",
         "byte 15 is not what its tables give"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveFileFormat::Damage(Hex(c.bytes)), c.damage) << c.bytes;
    }
}

}  // namespace
}  // namespace isles
