#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using ::testing::ElementsAre;
using testing::LastLine;
using testing::Lines;
using testing::RunIsles;

TEST(SaveDumpCommandTest, AMissingFilePrintsTheSevenEmptyTablesInOrder) {
    CommandResult result = RunIsles("save-dump " + ::testing::TempDir() + "/no-such-save.bin");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(LastLine(result.output),
              R"({"int32":[],"uint32":[],"int64":[],"uint64":[],"float32":[],"float64":[],"string":[]})");
}

TEST(SaveDumpCommandTest, WithoutAFileItExitsWithTwoAndOneLineReason) {
    CommandResult result = RunIsles("save-dump");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(Lines(result.errors), ElementsAre("isles: file is required (see isles --help)"));
    EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace isles
