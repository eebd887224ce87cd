#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/savable/DataSource.h"
#include "framework/savable/IByteReader.h"

namespace isles {

// Operations on one table of a save store (a count, an id array and a value array), the same
// for every value type.
namespace SavableAPIUtils {

// What Update did.
enum class UpdateResult {
    Replaced,  // the id was there; its value was overwritten
    Added,     // the id was appended at the end
    Full,      // the id is new but the table already holds kMaxTableEntries; nothing changed
};

// The position of the first occurrence of id among the first count ids, or count when it is not
// there. Blocks are first tested whole with a loop the compiler turns into vector compares; only
// the block that holds the id is searched one by one.
inline std::size_t FindId(const std::vector<std::uint16_t>& ids, std::size_t count, std::uint16_t id) {
    constexpr std::size_t kBlock = 32;
    const std::uint16_t* data = ids.data();
    std::size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        std::uint16_t hits = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            hits |= static_cast<std::uint16_t>(data[i + k] == id);
        }
        if (hits != 0) {
            break;
        }
    }
    for (; i < count; ++i) {
        if (data[i] == id) {
            return i;
        }
    }
    return count;
}

// count values, each from reader.Read() (which yields defaults once the bytes run out).
template <typename T>
std::vector<T> Create(std::uint16_t count, IByteReader<T>& reader) {
    std::vector<T> values;
    values.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        values.push_back(reader.Read());
    }
    return values;
}

// Sets the value of id: overwrites it in place when the id is there, otherwise appends the id
// and value at the end, unless the table is full.
template <typename T>
UpdateResult Update(std::uint16_t& count, std::vector<std::uint16_t>& ids, std::vector<T>& values,
                    std::uint16_t id, const T& value) {
    if (std::size_t k = FindId(ids, count, id); k < count) {
        values[k] = value;
        return UpdateResult::Replaced;
    }
    if (count >= kMaxTableEntries) {
        return UpdateResult::Full;
    }
    ids.push_back(id);
    values.push_back(value);
    ++count;
    return UpdateResult::Added;
}

// Removes the entry of id, if any; later entries move down by one. Returns whether one was removed.
template <typename T>
bool Delete(std::vector<std::uint16_t>& ids, std::vector<T>& values, std::uint16_t& count, std::uint16_t id) {
    std::size_t k = FindId(ids, ids.size(), id);
    if (k == ids.size()) {
        return false;
    }
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(k));
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(k));
    count = static_cast<std::uint16_t>(ids.size());
    return true;
}

// The value of id; when the id is missing, defaultValue is stored under it (if the table has
// room) and returned. `full` tells whether the default could not be stored.
template <typename T>
T GetValue(std::uint16_t& count, std::vector<std::uint16_t>& ids, std::vector<T>& values, std::uint16_t id,
           const T& defaultValue, bool& full) {
    full = false;
    if (std::size_t k = FindId(ids, count, id); k < count) {
        return values[k];
    }
    full = Update(count, ids, values, id, defaultValue) == UpdateResult::Full;
    return defaultValue;
}

}  // namespace SavableAPIUtils

}  // namespace isles
