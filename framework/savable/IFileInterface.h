#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace isles {

// Byte-level access to the save file.
class IFileInterface {
public:
    virtual ~IFileInterface() = default;
    // Makes bytes the whole content of the file; throws std::exception on failure.
    virtual void WriteBytes(const std::string& filePath, const std::vector<std::uint8_t>& bytes) = 0;
    // The whole content of the file; empty when there is none. Throws std::exception when the file
    // exists but cannot be read, so that it is never taken for an empty one.
    virtual std::vector<std::uint8_t> ReadBytes(const std::string& filePath) = 0;
};

}  // namespace isles
