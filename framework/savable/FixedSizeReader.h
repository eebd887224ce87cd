#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "framework/savable/ByteReader.h"
#include "framework/savable/IByteReader.h"

namespace isles {

// Reads a little-endian number of sizeof(T) bytes; 0 when fewer bytes remain.
template <typename T>
requires std::is_arithmetic_v<T>
class FixedSizeReader final : public IByteReader<T> {
public:
    explicit FixedSizeReader(ByteReader& bytes) : _bytes(bytes) {}

    bool IsAbleToRead() const override { return _bytes.Remaining() >= sizeof(T); }

    T Read() override {
        if (!IsAbleToRead()) {
            return T{};
        }
        unsigned char raw[sizeof(T)];
        _bytes.Take(raw, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) {
            std::reverse(raw, raw + sizeof(T));
        }
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

private:
    ByteReader& _bytes;
};

using UShortReader = FixedSizeReader<std::uint16_t>;
using IntReader = FixedSizeReader<std::int32_t>;
using UIntReader = FixedSizeReader<std::uint32_t>;
using LongReader = FixedSizeReader<std::int64_t>;
using ULongReader = FixedSizeReader<std::uint64_t>;
using FloatReader = FixedSizeReader<float>;
using DoubleReader = FixedSizeReader<double>;

}  // namespace isles
