#include "framework/savable/SaveFileFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "framework/savable/ByteReader.h"
#include "framework/savable/FixedSizeReader.h"
#include "framework/savable/SavableAPIUtils.h"
#include "framework/savable/StringReader.h"
#include "framework/savable/Utf8.h"

namespace isles::SaveFileFormat {

namespace {

template <typename Reader, typename T>
void ReadSection(ByteReader& bytes, std::uint16_t& count, std::vector<T>& values,
                 std::vector<std::uint16_t>& ids) {
    UShortReader counts(bytes);
    Reader valueReader(bytes);
    count = counts.Read();
    values = SavableAPIUtils::Create<T>(count, valueReader);
    ids = SavableAPIUtils::Create<std::uint16_t>(count, counts);
}

// Appends numbers as little-endian bytes.
template <typename T>
void AppendNumbers(std::vector<std::uint8_t>& out, const T* values, std::size_t count) {
    std::size_t start = out.size();
    out.resize(start + count * sizeof(T));
    std::uint8_t* target = out.data() + start;
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0) {
            std::memcpy(target, values, count * sizeof(T));
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            std::array<std::uint8_t, sizeof(T)> raw;
            std::memcpy(raw.data(), &values[i], sizeof(T));
            std::reverse_copy(raw.begin(), raw.end(), target + i * sizeof(T));
        }
    }
}

// The number of entries written for a table: its count, never more than its arrays hold.
template <typename T>
std::uint16_t WrittenCount(std::uint16_t count, const std::vector<std::uint16_t>& ids,
                           const std::vector<T>& values) {
    return static_cast<std::uint16_t>(std::min<std::size_t>({count, ids.size(), values.size()}));
}

template <typename T>
void WriteSection(std::vector<std::uint8_t>& out, std::uint16_t count, const std::vector<T>& values,
                  const std::vector<std::uint16_t>& ids) {
    std::uint16_t n = WrittenCount(count, ids, values);
    AppendNumbers(out, &n, 1);
    AppendNumbers(out, values.data(), n);
    AppendNumbers(out, ids.data(), n);
}

void AppendLength(std::vector<std::uint8_t>& out, std::uint64_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(length));
}

void AppendText(std::vector<std::uint8_t>& out, std::string_view text) {
    AppendLength(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

void WriteStrings(std::vector<std::uint8_t>& out, const DataSource& data) {
    std::uint16_t n = WrittenCount(data.CountString, data.StringIds, data.Strings);
    AppendNumbers(out, &n, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& text = data.Strings[i];
        if (Utf8::IsValid(text)) {
            AppendText(out, text);
        } else {
            AppendText(out, Utf8::Sanitized(text));
        }
    }
    AppendNumbers(out, data.StringIds.data(), n);
}

}  // namespace

DataSource Read(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    DataSource data;
    ReadSection<IntReader>(reader, data.CountInts, data.Ints, data.IntIds);
    ReadSection<UIntReader>(reader, data.CountUInts, data.UInts, data.UIntIds);
    ReadSection<LongReader>(reader, data.CountLong, data.Longs, data.LongIds);
    ReadSection<ULongReader>(reader, data.CountULong, data.ULongs, data.ULongIds);
    ReadSection<FloatReader>(reader, data.CountFloat, data.Floats, data.FloatIds);
    ReadSection<DoubleReader>(reader, data.CountDouble, data.Doubles, data.DoubleIds);
    ReadSection<StringReader>(reader, data.CountString, data.Strings, data.StringIds);
    return data;
}

void Write(const DataSource& data, std::vector<std::uint8_t>& out) {
    // Sized up front for the fixed sections and short strings, so that one allocation is the rule.
    std::size_t estimate = 14 + data.Ints.size() * 6 + data.UInts.size() * 6 + data.Longs.size() * 10 +
                           data.ULongs.size() * 10 + data.Floats.size() * 6 + data.Doubles.size() * 10;
    for (const std::string& text : data.Strings) {
        estimate += text.size() + 3;
    }
    out.reserve(out.size() + estimate);
    WriteSection(out, data.CountInts, data.Ints, data.IntIds);
    WriteSection(out, data.CountUInts, data.UInts, data.UIntIds);
    WriteSection(out, data.CountLong, data.Longs, data.LongIds);
    WriteSection(out, data.CountULong, data.ULongs, data.ULongIds);
    WriteSection(out, data.CountFloat, data.Floats, data.FloatIds);
    WriteSection(out, data.CountDouble, data.Doubles, data.DoubleIds);
    WriteStrings(out, data);
}

std::string Damage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return {};
    }
    std::vector<std::uint8_t> whole = Write(Read(bytes));
    if (whole.size() != bytes.size()) {
        // Cut short, followed by other bytes, or holding what no writer writes.
        return fmt::format("the tables it announces take {} bytes, the file has {}", whole.size(),
                           bytes.size());
    }
    auto [wholeAt, bytesAt] = std::mismatch(whole.begin(), whole.end(), bytes.begin());
    if (bytesAt == bytes.end()) {
        return {};
    }
    return fmt::format("byte {} is not what its tables give", bytesAt - bytes.begin());
}

std::vector<std::uint8_t> Write(const DataSource& data) {
    std::vector<std::uint8_t> out;
    Write(data, out);
    return out;
}

}  // namespace isles::SaveFileFormat
