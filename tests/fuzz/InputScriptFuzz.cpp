// libFuzzer entry point for the input-script reader: any bytes are either refused with a problem
// or read into a timeline whose events are in time order at finite, non-negative times.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    auto script = isles::InputScript::Parse(document, "fuzz.json");
    if (!script) {
        if (script.Problems().empty()) {
            std::fprintf(stderr, "input script reader: refused without a problem\n");
            std::abort();
        }
        return 0;
    }
    double last = 0.0;
    for (const isles::TimedInputEvent& timed : script.Value().Events) {
        if (!std::isfinite(timed.time) || timed.time < last) {
            std::fprintf(stderr, "input script reader: event at %g after one at %g\n", timed.time, last);
            std::abort();
        }
        last = timed.time;
    }
    return 0;
}
