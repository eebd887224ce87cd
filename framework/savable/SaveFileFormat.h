#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/savable/DataSource.h"

namespace isles {

// The save file: seven sections in a fixed order (int32, uint32, int64, uint64, float32, float64,
// string), each a uint16 count, then all values, then all ids as uint16, everything little-endian.
// A string is a base-128 byte length and that many bytes of UTF-8. No header, nothing after the
// string section; an empty store is 14 zero bytes.
namespace SaveFileFormat {

// The tables the bytes hold. Never fails: sections cut short get default values and ids for the
// rest (the counts stay as read), unreadable strings read as empty, and bytes after the string
// section are ignored.
DataSource Read(std::span<const std::uint8_t> bytes);

// Empty when the bytes are a whole save file (or no bytes at all, an empty store); otherwise what
// is wrong with them, for messages. A whole file is exactly what Write gives for the tables Read
// finds in it, so anything Read has to make up or skip marks the file as damaged.
std::string Damage(std::span<const std::uint8_t> bytes);

// The file bytes of the tables, appended to out. Strings that are not valid UTF-8 are written
// with U+FFFD in place of their ill-formed parts.
void Write(const DataSource& data, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> Write(const DataSource& data);

}  // namespace SaveFileFormat

}  // namespace isles
