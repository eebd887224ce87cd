// libFuzzer entry point for the animator controller parser: any bytes are either refused with
// problems or read into a controller, without reading out of bounds or running away.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/AnimatorControllerParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    auto controller = isles::ParseAnimatorController(document, "Fuzz.json");
    if (!controller && controller.Problems().empty()) {
        std::fprintf(stderr, "animator controller parser: refused without a problem\n");
        std::abort();
    }
    return 0;
}
