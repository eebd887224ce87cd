#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "framework/savable/SaveDump.h"
#include "framework/savable/SaveFileFormat.h"
#include "framework/savable/Utf8.h"

namespace isles::testing {

// Reads any bytes with the save store's reader and checks what every result must satisfy: each
// table's count matches its arrays and strings are valid UTF-8; for results of at most deepLimit
// entries also that writing the tables and reading them back gives the same file again and that
// the tables can be dumped as JSON (both slow for huge tables in a debug build). Returns the
// first broken rule, or an empty text.
inline std::string CheckSaveBytes(std::span<const std::uint8_t> bytes, std::size_t deepLimit = SIZE_MAX) {
    DataSource data = SaveFileFormat::Read(bytes);
    auto sized = [](std::uint16_t count, std::size_t ids, std::size_t values) {
        return count == ids && count == values;
    };
    if (!sized(data.CountInts, data.IntIds.size(), data.Ints.size()) ||
        !sized(data.CountUInts, data.UIntIds.size(), data.UInts.size()) ||
        !sized(data.CountLong, data.LongIds.size(), data.Longs.size()) ||
        !sized(data.CountULong, data.ULongIds.size(), data.ULongs.size()) ||
        !sized(data.CountFloat, data.FloatIds.size(), data.Floats.size()) ||
        !sized(data.CountDouble, data.DoubleIds.size(), data.Doubles.size()) ||
        !sized(data.CountString, data.StringIds.size(), data.Strings.size())) {
        return "a table's count does not match its arrays";
    }
    for (const std::string& text : data.Strings) {
        if (!Utf8::IsValid(text)) {
            return "a string read is not valid UTF-8";
        }
    }
    std::size_t entries = data.Ints.size() + data.UInts.size() + data.Longs.size() + data.ULongs.size() +
                          data.Floats.size() + data.Doubles.size() + data.Strings.size();
    if (entries > deepLimit) {
        return {};
    }
    std::vector<std::uint8_t> written = SaveFileFormat::Write(data);
    if (SaveFileFormat::Write(SaveFileFormat::Read(written)) != written) {
        return "the tables read back from their own file differ";
    }
    try {
        (void)DumpSaveData(data).dump();
    } catch (const std::exception& error) {
        return std::string("the dump failed: ") + error.what();
    }
    return {};
}

}  // namespace isles::testing
