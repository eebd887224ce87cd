#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "framework/savable/DotNetReadFileInterface.h"

namespace isles {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        folder =
            fs::temp_directory_path() / ("isles-save-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "save.bin").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t value) {
        return std::vector<std::uint8_t>(count, value);
    }
    std::vector<std::string> FolderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
    std::string path;
    LogCapture log;
};

// Writes the first half of the bytes, then fails like a full disk.
class FailingHalfWay : public DotNetReadFileInterface {
protected:
    void WriteContent(int descriptor, std::span<const std::uint8_t> bytes,
                      const std::string& filePath) override {
        DotNetReadFileInterface::WriteContent(descriptor, bytes.first(bytes.size() / 2), filePath);
        throw std::system_error(ENOSPC, std::generic_category(), "cannot write '" + filePath + "'");
    }
};

// Writes the first half of the bytes, then the process dies on the spot.
class CrashingHalfWay : public DotNetReadFileInterface {
protected:
    void WriteContent(int descriptor, std::span<const std::uint8_t> bytes,
                      const std::string& filePath) override {
        DotNetReadFileInterface::WriteContent(descriptor, bytes.first(bytes.size() / 2), filePath);
        std::_Exit(3);
    }
};

TEST_F(SaveFolderTest, AMissingFileReadsAsEmptyWithoutAnError) {
    DotNetReadFileInterface file;
    EXPECT_TRUE(file.ReadBytes(path).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SaveFolderTest, AWriteCreatesOrReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    DotNetReadFileInterface file;
    file.WriteBytes(path, Bytes(1000, 1));
    EXPECT_EQ(file.ReadBytes(path), Bytes(1000, 1));
    file.WriteBytes(path, Bytes(10, 2));
    EXPECT_EQ(file.ReadBytes(path), Bytes(10, 2));
    file.WriteBytes(path, {});
    EXPECT_TRUE(file.ReadBytes(path).empty());
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"save.bin"});
}

TEST_F(SaveFolderTest, AWriteFailingHalfWayLeavesTheOldFileWhole) {
    DotNetReadFileInterface().WriteBytes(path, Bytes(4096, 7));
    FailingHalfWay failing;
    EXPECT_THROW(failing.WriteBytes(path, Bytes(8192, 9)), std::system_error);
    EXPECT_EQ(DotNetReadFileInterface().ReadBytes(path), Bytes(4096, 7));
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"save.bin"});
}

TEST_F(SaveFolderTest, ACrashHalfWayThroughAWriteLeavesTheOldFileWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DotNetReadFileInterface().WriteBytes(path, Bytes(4096, 7));
    EXPECT_EXIT(CrashingHalfWay().WriteBytes(path, Bytes(8192, 9)), ::testing::ExitedWithCode(3), "");
    DotNetReadFileInterface file;
    EXPECT_EQ(file.ReadBytes(path), Bytes(4096, 7));
    // The next write goes through over the cut temporary file.
    file.WriteBytes(path, Bytes(3, 1));
    EXPECT_EQ(file.ReadBytes(path), Bytes(3, 1));
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"save.bin"});
}

TEST_F(SaveFolderTest, AWriteIntoAMissingFolderFailsNamingTheFile) {
    DotNetReadFileInterface file;
    std::string missing = (folder / "nope" / "save.bin").string();
    try {
        file.WriteBytes(missing, Bytes(4, 0));
        FAIL() << "the write should have failed";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
}

TEST_F(SaveFolderTest, AFileThatCannotBeReadIsAFailureNamingIt) {
    DotNetReadFileInterface file;
    // A folder where the file should be: it opens but cannot be read.
    fs::create_directories(path);
    try {
        file.ReadBytes(path);
        FAIL() << "the read should have failed";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot read '" + path + "'"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace isles
