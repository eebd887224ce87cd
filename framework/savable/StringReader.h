#pragma once

#include <cstddef>
#include <string>

#include "framework/savable/ByteReader.h"
#include "framework/savable/IByteReader.h"

namespace isles {

// Reads a string: its byte length as an unsigned base-128 number of at most five bytes (least
// significant group first, high bit on every byte but the last), then that many bytes of UTF-8.
// Invalid UTF-8 becomes U+FFFD. An incomplete or over-long prefix, or a text that runs past the
// end, cannot be read: the result is an empty string and the position stays.
class StringReader final : public IByteReader<std::string> {
public:
    // The longest length prefix.
    static constexpr std::size_t kMaxPrefixBytes = 5;

    explicit StringReader(ByteReader& bytes) : _bytes(bytes) {}

    bool IsAbleToRead() const override;
    std::string Read() override;

private:
    // The prefix's size in bytes and the text length it announces; false when incomplete or too long.
    bool ReadPrefix(std::size_t& prefixBytes, std::uint64_t& length) const;

    ByteReader& _bytes;
};

}  // namespace isles
