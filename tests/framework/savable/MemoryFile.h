#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/savable/IFileInterface.h"

namespace isles::testing {

// Save files in memory, safe to use from the saver's thread, with failures on request.
class MemoryFile : public IFileInterface {
public:
    void WriteBytes(const std::string& filePath, const std::vector<std::uint8_t>& bytes) override {
        std::lock_guard lock(_mutex);
        if (_failuresLeft > 0) {
            --_failuresLeft;
            ++_failedWrites;
            throw std::runtime_error("disk full");
        }
        _files[filePath] = bytes;
        ++_writes;
        _changed.notify_all();
    }

    std::vector<std::uint8_t> ReadBytes(const std::string& filePath) override {
        std::lock_guard lock(_mutex);
        if (_unreadable.contains(filePath)) {
            throw std::runtime_error("permission denied");
        }
        auto found = _files.find(filePath);
        return found == _files.end() ? std::vector<std::uint8_t>{} : found->second;
    }

    void Put(const std::string& filePath, std::vector<std::uint8_t> bytes) {
        std::lock_guard lock(_mutex);
        _files[filePath] = std::move(bytes);
    }
    // Reads of that file throw from now on, as for a file the process may not read.
    void MakeUnreadable(const std::string& filePath) {
        std::lock_guard lock(_mutex);
        _unreadable.insert(filePath);
    }
    // The files there are, by name.
    std::vector<std::string> Names() const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : _files) {
            names.push_back(name);
        }
        return names;
    }
    // The bytes of a file there is.
    std::vector<std::uint8_t> Bytes(const std::string& filePath) const {
        std::lock_guard lock(_mutex);
        return _files.at(filePath);
    }
    bool Has(const std::string& filePath) const {
        std::lock_guard lock(_mutex);
        return _files.contains(filePath);
    }
    int Writes() const {
        std::lock_guard lock(_mutex);
        return _writes;
    }
    int FailedWrites() const {
        std::lock_guard lock(_mutex);
        return _failedWrites;
    }
    // The next count writes throw.
    void FailNext(int count) {
        std::lock_guard lock(_mutex);
        _failuresLeft = count;
    }

    // Waits until the file's bytes satisfy done, at most limit (a safety net against a saver that
    // never writes, not a measure of its speed). Returns whether they did.
    bool WaitFor(const std::string& filePath,
                 const std::function<bool(const std::vector<std::uint8_t>&)>& done,
                 std::chrono::seconds limit = std::chrono::seconds(20)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] {
            auto found = _files.find(filePath);
            return found != _files.end() && done(found->second);
        });
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, std::vector<std::uint8_t>> _files;
    std::set<std::string> _unreadable;
    int _writes = 0;
    int _failedWrites = 0;
    int _failuresLeft = 0;
};

// Bytes from hexadecimal text such as "01 00 ff".
inline std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

}  // namespace isles::testing
