#include "framework/savable/StringReader.h"

#include "framework/savable/Utf8.h"

namespace isles {

bool StringReader::ReadPrefix(std::size_t& prefixBytes, std::uint64_t& length) const {
    length = 0;
    for (std::size_t i = 0; i < kMaxPrefixBytes && i < _bytes.Remaining(); ++i) {
        std::uint8_t byte = _bytes.Peek(i);
        length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            prefixBytes = i + 1;
            return true;
        }
    }
    return false;
}

bool StringReader::IsAbleToRead() const {
    std::size_t prefixBytes = 0;
    std::uint64_t length = 0;
    return ReadPrefix(prefixBytes, length) && length <= _bytes.Remaining() - prefixBytes;
}

std::string StringReader::Read() {
    std::size_t prefixBytes = 0;
    std::uint64_t length = 0;
    if (!ReadPrefix(prefixBytes, length) || length > _bytes.Remaining() - prefixBytes) {
        return {};
    }
    _bytes.Skip(prefixBytes);
    auto text = _bytes.Ahead(static_cast<std::size_t>(length));
    _bytes.Skip(text.size());
    return Utf8::Sanitized({reinterpret_cast<const char*>(text.data()), text.size()});
}

}  // namespace isles
