#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/core/Assert.h"

namespace isles {

// A position in a save file's bytes, shared by all value readers of one load.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    // Bytes between the position and the end.
    std::size_t Remaining() const { return _bytes.size() - _position; }
    // The byte offset ahead of the position; offset must be below Remaining().
    std::uint8_t Peek(std::size_t offset) const {
        ISLES_ASSERT(offset < Remaining(), "peek only within Remaining()");
        return _bytes[_position + offset];
    }
    // Copies the next count bytes to out and moves past them; count must not exceed Remaining().
    void Take(void* out, std::size_t count) {
        ISLES_ASSERT(count <= Remaining(), "check Remaining() before taking bytes");
        std::memcpy(out, _bytes.data() + _position, count);
        _position += count;
    }
    // Moves past count bytes; count must not exceed Remaining().
    void Skip(std::size_t count) {
        ISLES_ASSERT(count <= Remaining(), "check Remaining() before skipping bytes");
        _position += count;
    }
    // The next count bytes, without moving; count must not exceed Remaining().
    std::span<const std::uint8_t> Ahead(std::size_t count) const {
        ISLES_ASSERT(count <= Remaining(), "look ahead only within Remaining()");
        return _bytes.subspan(_position, count);
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

}  // namespace isles
