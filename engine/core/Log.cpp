#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace isles {

namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::vector<LogCapture*> captures;
    std::atomic<std::size_t> warnings{0};
    std::atomic<std::size_t> errors{0};
    bool consoleEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::logger& Console() {
    LogState& state = State();
    if (!state.console) {
        state.console = spdlog::stderr_color_mt("isles");
        state.console->set_pattern("[%l] %v");
    }
    return *state.console;
}

void Write(LogLevel level, const std::string& text) {
    LogState& state = State();
    if (level == LogLevel::Warning) {
        ++state.warnings;
    } else if (level == LogLevel::Error) {
        ++state.errors;
    }
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) {
        capture->Add(level, text);
    }
    if (!state.consoleEnabled) {
        return;
    }
    switch (level) {
        case LogLevel::Info:
            Console().info(text);
            break;
        case LogLevel::Warning:
            Console().warn(text);
            break;
        case LogLevel::Error:
            Console().error(text);
            break;
    }
}

}  // namespace

void Log::Info(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(const std::string& text) {
    Write(LogLevel::Error, text);
}

std::size_t Log::WarningCount() {
    return State().warnings;
}
std::size_t Log::ErrorCount() {
    return State().errors;
}
void Log::ResetCounts() {
    State().warnings = 0;
    State().errors = 0;
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

void LogCapture::Add(LogLevel level, const std::string& text) {
    std::lock_guard lock(_mutex);
    _entries.push_back({level, text});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    for (const LogEntry& entry : _entries) {
        if (entry.level == level) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [&](const LogEntry& entry) { return entry.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace isles
