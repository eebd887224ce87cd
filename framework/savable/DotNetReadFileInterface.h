#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/savable/IFileInterface.h"

namespace isles {

// The save file on the platform's file system. A write goes to a temporary file beside the save
// file, is flushed to disk and then replaces the save file in one rename, so a crash or a failure
// in the middle of a write leaves the previous file whole.
class DotNetReadFileInterface : public IFileInterface {
public:
    // The suffix of the temporary file a write goes to first ("save.bin" -> "save.bin.tmp").
    static constexpr const char* kTemporarySuffix = ".tmp";

    // Throws std::system_error naming the file when it cannot be written; the old file then stays.
    void WriteBytes(const std::string& filePath, const std::vector<std::uint8_t>& bytes) override;
    // The file's bytes; empty when it does not exist. Throws std::system_error naming the file when
    // it exists but cannot be opened or read.
    std::vector<std::uint8_t> ReadBytes(const std::string& filePath) override;

protected:
    // Writes all of bytes to the open file descriptor; throws std::system_error on failure.
    virtual void WriteContent(int descriptor, std::span<const std::uint8_t> bytes,
                              const std::string& filePath);
};

}  // namespace isles
