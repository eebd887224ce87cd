// libFuzzer entry point for the scene, prefab and asset loader. An input is a shipped file's
// name relative to the content folder on its first line, then the file's new bytes:
//
//     prefabs/House.json
//     {"name": "House", ...}
//
// The file is replaced in a copy of the shipped content folder and read the way play reads it:
// a scene is built, a prefab or an asset loaded (with every file it names), build.json read as
// the scene list. Any bytes must end in a loaded object or in problems, never in a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameClasses.h"
#include "tests/support/TempFolder.h"

namespace {

struct Content {
    isles::testing::TempFolder folder;
    // Every replaceable file, relative to the folder.
    std::set<std::string> files;
};

// Made once per process; the folder goes when the fuzzer exits.
const Content& ShippedContent() {
    static const std::unique_ptr<const Content> content = [] {
        isles::Log::SetConsoleEnabled(false);
        isles::RegisterGameClasses();
        auto made = std::make_unique<Content>();
        std::filesystem::copy(ISLES_CONTENT_DIR, made->folder.Path(),
                              std::filesystem::copy_options::recursive);
        made->files.insert("build.json");
        std::vector<std::string> folders{"scenes", "prefabs", "assets"};
        for (const isles::AssetKinds::Kind& kind : isles::AssetKinds::All()) {
            folders.push_back(kind.folder);
        }
        for (const std::string& folder : folders) {
            for (const std::string& file : isles::ListJsonFiles(made->folder.Path() / folder)) {
                made->files.insert(folder + "/" + file);
            }
        }
        return std::unique_ptr<const Content>(std::move(made));
    }();
    return *content;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Load(const std::filesystem::path& dir, const std::string& name) {
    isles::World world;
    auto* library = world.AddSystem(std::make_unique<isles::ContentLibrary>(world, dir));
    isles::ContentErrors errors;
    library->LoadBuildList(errors);
    std::string folder = name.substr(0, name.find('/'));
    std::string file = name.substr(name.find('/') + 1);
    if (folder == "scenes") {
        isles::Scene scene(world, "Fuzz", -1, false);
        library->BuildScene(file, scene, errors);
    } else if (folder == "prefabs") {
        library->Prefab(file, errors);
    } else if (folder == "assets") {
        library->Asset(file, errors);
    } else if (const isles::AssetKinds::Kind* kind = isles::AssetKinds::ForFolder(folder)) {
        library->Kind(kind->type, file, errors);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Content& content = ShippedContent();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) {
        return 0;
    }
    std::string name(input.substr(0, newline));
    if (content.files.count(name) == 0) {
        return 0;
    }
    std::filesystem::path path = content.folder.Path() / name;
    std::string shipped = ReadAll(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << input.substr(newline + 1);
    Load(content.folder.Path(), name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << shipped;
    return 0;
}
