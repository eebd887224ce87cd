#include "framework/savable/DotNetReadFileInterface.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace isles {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), fmt::format("{} '{}'", what, path));
}

// Makes a finished rename durable; a folder that cannot be synced still holds the new file.
void SyncFolderOf(const std::string& filePath) {
    std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

void DotNetReadFileInterface::WriteContent(int descriptor, std::span<const std::uint8_t> bytes,
                                           const std::string& filePath) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", filePath);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void DotNetReadFileInterface::WriteBytes(const std::string& filePath,
                                         const std::vector<std::uint8_t>& bytes) {
    const std::string temporary = filePath + kTemporarySuffix;
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        Fail("cannot create", temporary);
    }
    try {
        WriteContent(descriptor, bytes, temporary);
        if (::fsync(descriptor) != 0) {
            Fail("cannot flush", temporary);
        }
    } catch (...) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(descriptor) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail("cannot close", temporary);
    }
    if (::rename(temporary.c_str(), filePath.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail("cannot replace", filePath);
    }
    SyncFolderOf(filePath);
}

std::vector<std::uint8_t> DotNetReadFileInterface::ReadBytes(const std::string& filePath) {
    int descriptor = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) {
            return {};
        }
        Fail("cannot open", filePath);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t count = ::read(descriptor, buffer, sizeof(buffer));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            ::close(descriptor);
            errno = error;
            Fail("cannot read", filePath);
        }
        if (count == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ::close(descriptor);
    return bytes;
}

}  // namespace isles
