#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "framework/savable/DotNetReadFileInterface.h"
#include "framework/savable/SaveDump.h"
#include "framework/savable/SaveFileFormat.h"
#include "tests/framework/savable/MemoryFile.h"

namespace isles {
namespace {

namespace fs = std::filesystem;
using testing::Hex;

constexpr const char* kEmptyTables =
    R"({"int32":[],"uint32":[],"int64":[],"uint64":[],"float32":[],"float64":[],"string":[]})";

class SaveDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = (fs::temp_directory_path() / ("isles-dump-" + std::to_string(::getpid()) + ".bin")).string();
        fs::remove(path);
    }
    void TearDown() override { fs::remove(path); }
    void Put(const std::vector<std::uint8_t>& bytes) { DotNetReadFileInterface().WriteBytes(path, bytes); }

    std::string path;
    std::string problem = "not set";
};

TEST_F(SaveDumpTest, TheExampleFileDumpsItsTablesInFileOrder) {
    Put(Hex("01 00 07 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 01 00 03 61 62 63 02 00"));
    EXPECT_EQ(DumpSaveFile(path, problem).dump(),
              R"({"int32":[{"id":5,"value":7}],"uint32":[],"int64":[],"uint64":[],"float32":[],"float64":[],)"
              R"("string":[{"id":2,"value":"abc"}]})");
}

TEST_F(SaveDumpTest, AMissingFileDumpsTheEmptyTables) {
    EXPECT_EQ(DumpSaveFile(path, problem).dump(), kEmptyTables);
    EXPECT_EQ(problem, "");
}

TEST_F(SaveDumpTest, ADamagedFileDumpsWhatTheReaderMakesOfItAndSaysItIsDamaged) {
    Put(Hex("00 00 00 00 02 00 ff"));
    EXPECT_EQ(DumpSaveFile(path, problem).dump(),
              R"({"int32":[],"uint32":[],"int64":[{"id":0,"value":0},{"id":0,"value":0}],"uint64":[],)"
              R"("float32":[],"float64":[],"string":[]})");
    EXPECT_EQ(problem, "the save file '" + path +
                           "' is damaged: the tables it announces take 34 bytes, the file has 7");
}

TEST_F(SaveDumpTest, AFileThatCannotBeReadDumpsNothingAndSaysWhy) {
    fs::create_directories(path);
    EXPECT_TRUE(DumpSaveFile(path, problem).is_null());
    EXPECT_NE(problem.find("cannot read '" + path + "'"), std::string::npos) << problem;
    fs::remove(path);
}

TEST_F(SaveDumpTest, NumbersAreWrittenSoThatTheyReadBackExactly) {
    DataSource data;
    data.CountULong = 1;
    data.ULongIds = {1};
    data.ULongs = {std::numeric_limits<std::uint64_t>::max()};
    data.CountLong = 1;
    data.LongIds = {1};
    data.Longs = {std::numeric_limits<std::int64_t>::min()};
    data.CountFloat = 5;
    data.FloatIds = {1, 2, 3, 4, 5};
    data.Floats = {0.1f, 16777217.0f, 3.4028235e38f, std::numeric_limits<float>::denorm_min(), -0.0f};
    data.CountDouble = 2;
    data.DoubleIds = {1, 2};
    data.Doubles = {0.1, 1.0 / 3.0};
    nlohmann::ordered_json dump = DumpSaveData(data);
    std::string text = dump.dump();
    EXPECT_NE(text.find(R"("uint64":[{"id":1,"value":18446744073709551615}])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("int64":[{"id":1,"value":-9223372036854775808}])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"id":1,"value":0.1})"), std::string::npos) << text;

    nlohmann::json back = nlohmann::json::parse(text);
    for (std::size_t i = 0; i < data.Floats.size(); ++i) {
        float read = std::strtof(back["float32"][i]["value"].dump().c_str(), nullptr);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(data.Floats[i])) << i;
    }
    for (std::size_t i = 0; i < data.Doubles.size(); ++i) {
        EXPECT_EQ(back["float64"][i]["value"].get<double>(), data.Doubles[i]) << i;
    }
}

TEST_F(SaveDumpTest, ValuesJsonCannotHoldAreNamed) {
    DataSource data;
    data.CountFloat = 1;
    data.FloatIds = {1};
    data.Floats = {std::numeric_limits<float>::quiet_NaN()};
    data.CountDouble = 2;
    data.DoubleIds = {1, 2};
    data.Doubles = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    std::string text = DumpSaveData(data).dump();
    EXPECT_NE(text.find(R"("float32":[{"id":1,"value":"NaN"}])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("float64":[{"id":1,"value":"Infinity"},{"id":2,"value":"-Infinity"}])"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace isles
