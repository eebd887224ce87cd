#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "engine/core/Log.h"

namespace isles {
namespace {

// True when this process has the software rasteriser's library mapped.
bool RasteriserMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libOSMesa") != std::string::npos) {
            return true;
        }
    }
    return false;
}

int RunCommand(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "isles");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    ::testing::internal::CaptureStdout();
    int status = RunCli(static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    return status;
}

// The headless commands run in this very process and leave the rasteriser unloaded; the first
// picture loads it.
TEST(LazyRendererTest, OnlyAPictureMapsTheRasteriser) {
    Log::SetConsoleEnabled(false);
    if (RasteriserMapped()) {
        GTEST_SKIP() << "an earlier test in this process drew a picture; run this test on its own";
    }
    const std::string dir = ::testing::TempDir();
    const std::string prefs = dir + "/lazy-renderer-prefs.sqlite";
    EXPECT_EQ(RunCommand({"--help"}), 0);
    EXPECT_EQ(RunCommand({"run", "--level", "1", "--seconds", "1", "--prefs", prefs}), 0);
    EXPECT_EQ(RunCommand({"validate"}), 0);
    // A save that is not there yet dumps as empty tables.
    EXPECT_EQ(RunCommand({"save-dump", dir + "/no-such-save.bin"}), 0);
    EXPECT_FALSE(RasteriserMapped());

    EXPECT_EQ(RunCommand({"shot", "--level", "1", "--at", "0.1", "--size", "64x96", "--prefs", prefs, "--out",
                          dir + "/lazy-renderer.png"}),
              0);
    EXPECT_TRUE(RasteriserMapped());
    std::filesystem::remove(prefs);
}

}  // namespace
}  // namespace isles
