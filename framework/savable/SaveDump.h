#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/savable/DataSource.h"

namespace isles {

// The seven tables as one JSON object, in file order and table order:
// {"int32": [{"id": 5, "value": 7}], "uint32": [], ..., "string": [{"id": 2, "value": "abc"}]}.
// Floats are written in a form that reads back as exactly the same float32 or float64; values
// that JSON cannot hold are the strings "NaN", "Infinity" and "-Infinity".
nlohmann::ordered_json DumpSaveData(const DataSource& data);

// The tables of a save file as the store's own reader reads them: a missing file gives the empty
// tables and a damaged one whatever the reader makes of it. problem says what is wrong with a
// damaged file, and with one that cannot be read (whose dump is null); it is empty otherwise.
nlohmann::ordered_json DumpSaveFile(const std::string& path, std::string& problem);

}  // namespace isles
