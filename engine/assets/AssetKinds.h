#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Result.h"

namespace isles {

// Further kinds of content, each kept in a folder of its own below the content folder and parsed
// by a function its owner registers (animator controllers in anim/, for instance):
//
//     AssetKinds::Register<AnimatorController>("anim", [](const nlohmann::json& document) {
//         return ParseAnimatorController(document, "controller");
//     });
//
// The content library then parses each file once per run, looks it up by file
// (ContentLibrary::Kind<T>), fills fields of type const T* that name the file, and the
// validation checks every file of the folder.
class AssetKinds {
public:
    // Parses one file's document. The problems of a broken one are reported under the file's
    // own name, with their JSON paths; the file a parser gives them is not used.
    using Parser = std::function<Result<std::shared_ptr<const void>>(const nlohmann::json& document)>;

    struct Kind {
        std::string folder;
        std::type_index type;
        Parser parse;
    };

    // Registers the parser of T's files in folder; registering a folder or a type again replaces it.
    template <typename T>
    static void Register(std::string folder,
                         std::function<Result<std::shared_ptr<const T>>(const nlohmann::json&)> parse) {
        Add(Kind{std::move(folder), typeid(T),
                 [parse = std::move(parse)](
                     const nlohmann::json& document) -> Result<std::shared_ptr<const void>> {
                     Result<std::shared_ptr<const T>> parsed = parse(document);
                     if (!parsed) {
                         return parsed.Problems();
                     }
                     return std::shared_ptr<const void>(std::move(parsed).Value());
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
