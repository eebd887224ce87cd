#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace isles::testing {

// What a run of the built executable gave: its exit status (128 + the signal when a signal ended
// it, as a shell reports it) and both output streams.
struct CommandResult {
    int status = -1;
    std::string output;
    std::string errors;
};

// Put before a command that opens a window (under Xvfb). Under AddressSanitizer such a run is
// not checked for leaks: the GL driver the window loads keeps a block that only its own globals
// point to and is unloaded before the check at exit, which then takes the block for a leak it
// cannot name. Every other fault is still caught; the headless commands check the game's own
// code for leaks.
inline const std::string kWindowEnvironment = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ";

// Runs the built executable with arguments, its preferences kept away from the player's own.
inline CommandResult RunIsles(const std::string& arguments) {
    static int runs = 0;
    // Test cases run as parallel processes sharing one temporary folder.
    std::string errorsPath = ::testing::TempDir() + "/isles-stderr-" + std::to_string(getpid()) + "-" +
                             std::to_string(++runs) + ".txt";
    std::string command = "XDG_DATA_HOME=" + ::testing::TempDir() + " " + std::string(ISLES_BINARY) + " " +
                          arguments + " 2>" + errorsPath;
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        result.output += buffer.data();
    }
    int status = pclose(pipe);
    if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.status = 128 + WTERMSIG(status);
    }
    std::ifstream errors(errorsPath);
    std::stringstream text;
    text << errors.rdbuf();
    result.errors = text.str();
    std::remove(errorsPath.c_str());
    return result;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::string LastLine(const std::string& text) {
    std::vector<std::string> lines = Lines(text);
    return lines.empty() ? std::string() : lines.back();
}

// The lines of an events file (--events), parsed.
inline std::vector<nlohmann::json> ReadEvents(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

}  // namespace isles::testing
