#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace isles {

// The seven tables of a save store, one per value type. In each table the count equals the
// length of the id and value arrays, the k-th id belongs to the k-th value, an id occurs once
// and entries keep their insertion order. Each type has its own ids. A copy is a full copy.
struct DataSource {
    std::uint16_t CountInts = 0;
    std::uint16_t CountUInts = 0;
    std::uint16_t CountLong = 0;
    std::uint16_t CountULong = 0;
    std::uint16_t CountFloat = 0;
    std::uint16_t CountDouble = 0;
    std::uint16_t CountString = 0;

    std::vector<std::uint16_t> IntIds;
    std::vector<std::int32_t> Ints;
    std::vector<std::uint16_t> UIntIds;
    std::vector<std::uint32_t> UInts;
    std::vector<std::uint16_t> LongIds;
    std::vector<std::int64_t> Longs;
    std::vector<std::uint16_t> ULongIds;
    std::vector<std::uint64_t> ULongs;
    std::vector<std::uint16_t> FloatIds;
    std::vector<float> Floats;
    std::vector<std::uint16_t> DoubleIds;
    std::vector<double> Doubles;
    std::vector<std::uint16_t> StringIds;
    std::vector<std::string> Strings;

    bool operator==(const DataSource&) const = default;
};

// The most entries a table holds: its count is 16 bits.
inline constexpr std::size_t kMaxTableEntries = 65535;

}  // namespace isles
