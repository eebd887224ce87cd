#include "framework/savable/SaveDump.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/ScientificText.h"
#include "framework/savable/DotNetReadFileInterface.h"
#include "framework/savable/SaveFileFormat.h"

namespace isles {

namespace {

template <typename F>
nlohmann::ordered_json NonFinite(F value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

nlohmann::ordered_json FloatValue(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // JSON numbers are doubles to the writer: the float goes in as the double nearest to its own
    // shortest text, so that the text written is that short form ("0.1", not 0.10000000149011612).
    return std::strtod(ScientificText::Shortest(value).c_str(), nullptr);
}

nlohmann::ordered_json DoubleValue(double value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    return value;
}

template <typename T, typename Convert>
nlohmann::ordered_json Entries(std::uint16_t count, const std::vector<std::uint16_t>& ids,
                               const std::vector<T>& values, Convert convert) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    std::size_t n = std::min<std::size_t>({count, ids.size(), values.size()});
    for (std::size_t i = 0; i < n; ++i) {
        nlohmann::ordered_json entry;
        entry["id"] = ids[i];
        entry["value"] = convert(values[i]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

template <typename T>
nlohmann::ordered_json Entries(std::uint16_t count, const std::vector<std::uint16_t>& ids,
                               const std::vector<T>& values) {
    return Entries(count, ids, values, [](const T& value) { return nlohmann::ordered_json(value); });
}

}  // namespace

nlohmann::ordered_json DumpSaveData(const DataSource& data) {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    dump["int32"] = Entries(data.CountInts, data.IntIds, data.Ints);
    dump["uint32"] = Entries(data.CountUInts, data.UIntIds, data.UInts);
    dump["int64"] = Entries(data.CountLong, data.LongIds, data.Longs);
    dump["uint64"] = Entries(data.CountULong, data.ULongIds, data.ULongs);
    dump["float32"] = Entries(data.CountFloat, data.FloatIds, data.Floats, FloatValue);
    dump["float64"] = Entries(data.CountDouble, data.DoubleIds, data.Doubles, DoubleValue);
    dump["string"] = Entries(data.CountString, data.StringIds, data.Strings);
    return dump;
}

nlohmann::ordered_json DumpSaveFile(const std::string& path, std::string& problem) {
    problem.clear();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = DotNetReadFileInterface().ReadBytes(path);
    } catch (const std::exception& failure) {
        problem = failure.what();
        return nullptr;
    }
    if (std::string damage = SaveFileFormat::Damage(bytes); !damage.empty()) {
        problem = fmt::format("the save file '{}' is damaged: {}", path, damage);
    }
    return DumpSaveData(SaveFileFormat::Read(bytes));
}

}  // namespace isles
