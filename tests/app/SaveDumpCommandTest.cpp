/*
 * Runs the isles program's save-dump command as a separate process and checks its exit status,
 * output and error lines. A missing file counts as an empty save and succeeds, a command line
 * without a file exits with 2, and an unreadable or damaged file exits with 1. File names that the
 * tests create carry the process id, so parallel runs do not collide.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

TEST(SaveDumpCommandTest, AFileThatCannotBeReadOrIsDamagedFailsWithOneLine) {
    // A directory exists but cannot be read as a file, which sets it apart from the missing path
    // that yields empty tables.
    std::string folder = ::testing::TempDir() + "/isles-save-folder-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    CommandResult unreadable = RunIsles("save-dump " + folder);
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.output, "");
    EXPECT_THAT(Lines(unreadable.errors), ElementsAre("isles: cannot read '" + folder + "': Is a directory"));
    std::filesystem::remove(folder);

    std::string damaged = ::testing::TempDir() + "/isles-damaged-" + std::to_string(::getpid()) + ".bin";
    // One int32 entry announced, a byte of it there.
    std::ofstream(damaged, std::ios::binary) << std::string("\x01\x00\x07", 3);
    // The stream above was a temporary, so the three bytes are flushed and closed before the
    // program starts. The entry still shows up, with zeros instead of the stray 7.
    CommandResult result = RunIsles("save-dump " + damaged);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(LastLine(result.output),
              R"({"int32":[{"id":0,"value":0}],"uint32":[],"int64":[],"uint64":[],"float32":[],"float64":[],)"
              R"("string":[]})");
    EXPECT_THAT(Lines(result.errors),
                ElementsAre("isles: the save file '" + damaged +
                            "' is damaged: the tables it announces take 20 bytes, the file has 3"));
    std::remove(damaged.c_str());
}

}  // namespace
}  // namespace isles
