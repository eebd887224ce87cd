#include "engine/core/JsonFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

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
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& parseError) {
        // The library's message starts with its own tag ("[json.exception.parse_error.101] ").
        std::string message = parseError.what();
        if (auto tagEnd = message.find("] ");
            message.starts_with("[json.exception") && tagEnd != std::string::npos) {
            message = message.substr(tagEnd + 2);
        }
        return Problem{displayName, "", "not valid JSON: " + message};
    }
}

}  // namespace isles
