#include "engine/assets/ContentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/JsonFile.h"

namespace isles {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, const std::string& displayName,
                                           ContentErrors& errors) {
    Result<nlohmann::json> document = ReadJsonDocument(path, displayName);
    if (!document) {
        errors.Add(document.Problems());
        return std::nullopt;
    }
    return std::move(document).Value();
}

std::string CheckContentName(const std::string& name) {
    if (name.empty()) {
        return "the file name is empty";
    }
    std::filesystem::path path(name);
    if (path.is_absolute() || name.front() == '/' || name.front() == '\\') {
        return "file name '" + name + "' must be relative to its folder";
    }
    for (const auto& part : path) {
        if (part == "..") {
            return "file name '" + name + "' must not leave its folder";
        }
    }
    return {};
}

std::vector<std::string> ListJsonFiles(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            files.push_back(std::filesystem::relative(it->path(), folder, error).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
               const std::string& file, const std::string& path, ContentErrors& errors) {
    for (const auto& entry : object.items()) {
        const std::string& key = entry.key();
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* name) { return key == name; });
        if (!known) {
            std::string list;
            for (const char* name : allowed) {
                list += list.empty() ? "" : ", ";
                list += name;
            }
            errors.Add(file, path, "unknown key '" + key + "' (expected " + list + ")");
        }
    }
}

}  // namespace isles
