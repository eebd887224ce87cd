#pragma once

#include <algorithm>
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
    auto found = std::find(ids.begin(), ids.begin() + count, id);
    if (found != ids.begin() + count) {
        values[static_cast<std::size_t>(found - ids.begin())] = value;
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
    auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) {
        return false;
    }
    auto index = found - ids.begin();
    ids.erase(found);
    values.erase(values.begin() + index);
    count = static_cast<std::uint16_t>(ids.size());
    return true;
}

// The value of id; when the id is missing, defaultValue is stored under it (if the table has
// room) and returned. `full` tells whether the default could not be stored.
template <typename T>
T GetValue(std::uint16_t& count, std::vector<std::uint16_t>& ids, std::vector<T>& values, std::uint16_t id,
           const T& defaultValue, bool& full) {
    full = false;
    auto found = std::find(ids.begin(), ids.begin() + count, id);
    if (found != ids.begin() + count) {
        return values[static_cast<std::size_t>(found - ids.begin())];
    }
    full = Update(count, ids, values, id, defaultValue) == UpdateResult::Full;
    return defaultValue;
}

}  // namespace SavableAPIUtils

}  // namespace isles
