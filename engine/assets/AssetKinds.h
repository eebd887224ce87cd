#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace isles {

// Further kinds of content, each kept in a folder of its own below the content folder and parsed
// by a function its owner registers (animator controllers in anim/, for instance):
//
//     AssetKinds::Register<AnimatorController>("anim", [](const nlohmann::json& document,
//                                                         std::vector<std::string>& problems) {
//         return ParseAnimatorController(document, problems);
//     });
//
// The content library then parses each file once per run, looks it up by file
// (ContentLibrary::Kind<T>), fills fields of type const T* that name the file, and the
// validation checks every file of the folder.
class AssetKinds {
public:
    // Parses one file's document; returns nullptr, with at least one problem ("path: what is
    // wrong", or just what is wrong), when the document is broken.
    using Parser = std::function<std::shared_ptr<const void>(const nlohmann::json& document,
                                                             std::vector<std::string>& problems)>;

    struct Kind {
        std::string folder;
        std::type_index type;
        Parser parse;
    };

    // Registers the parser of T's files in folder; registering a folder or a type again replaces it.
    template <typename T>
    static void Register(
        std::string folder,
        std::function<std::shared_ptr<const T>(const nlohmann::json&, std::vector<std::string>&)> parse) {
        Add(Kind{
            std::move(folder), typeid(T),
            [parse = std::move(parse)](const nlohmann::json& document, std::vector<std::string>& problems) {
                return std::shared_ptr<const void>(parse(document, problems));
            }});
    }

    static const Kind* ForFolder(const std::string& folder);
    static const Kind* ForType(std::type_index type);
    static std::vector<Kind> All();
    // Forgets a registration (tests register kinds of their own).
    static void Remove(const std::string& folder);

private:
    static void Add(Kind kind);
};

}  // namespace isles
