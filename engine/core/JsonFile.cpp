#include "engine/core/JsonFile.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/JsonParse.h"

namespace isles {

Result<nlohmann::json> ReadJsonDocument(const std::filesystem::path& path, const std::string& displayName) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return Problem{displayName, "", "no such file", Problem::Kind::Unreachable};
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        return Problem{displayName, "", "the file cannot be read", Problem::Kind::Unreachable};
    }
    std::string problem;
    std::optional<nlohmann::json> document = ParseJson(text.str(), problem);
    if (!document) {
        return Problem{displayName, "", "not valid JSON: " + problem};
    }
    return std::move(*document);
}

}  // namespace isles
