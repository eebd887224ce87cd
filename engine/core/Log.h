#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace isles {

// Severity of a logged message.
enum class LogLevel { Info, Warning, Error };

// One message as a capturing sink keeps it.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log on spdlog: information, warnings and errors, with counts for run summaries.
class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(fmt::format(format, std::forward<Args>(args)...));
    }

    // Messages of each level logged since the start of the process (or the last ResetCounts).
    static std::size_t WarningCount();
    static std::size_t ErrorCount();
    static void ResetCounts();

    // Silences console output (tests keep capturing).
    static void SetConsoleEnabled(bool enabled);
};

// Collects every message logged while it exists; tests read what was logged through it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Messages of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    // True when some message of that level contains the fragment.
    bool Contains(LogLevel level, const std::string& fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear();
    // Called by the log for every message.
    void Add(LogLevel level, const std::string& text);

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace isles
