#include "app/ShotCommand.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <regex>

#include "app/HostOptionsCli.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/editor/WorldView.h"
#include "engine/input/Input.h"
#include "engine/render/gl/OffscreenTarget.h"

namespace isles {

CLI::App* AddShotCommand(CLI::App& app, ShotOptions& options) {
    CLI::App* shot = app.add_subcommand("shot", "Run headless to a game time and write that frame as a PNG");
    AddHostOptions(*shot, options.host);
    shot->add_option("--at", options.at,
                     "Game seconds to run before the picture is taken; given again, one more "
                     "picture of the same run at that time")
        ->check(GameSeconds());
    shot->add_option("--size", options.size, "Picture size as WIDTHxHEIGHT (default 720x1280)");
    shot->add_option("--out", options.out, "PNG file to write, one for each --at in order")->required();
    shot->add_option(
        "--inspect", options.inspect,
        "Show the inspector with this object (a path such as 'Cannon 1') selected, and its gizmos");
    return shot;
}

int RunShot(const ShotOptions& options) {
    std::smatch match;
    static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
    if (!std::regex_match(options.size, match, kSize)) {
        std::cerr << "isles: --size must look like 720x1280, not '" << options.size << "'\n";
        return 2;
    }
    if (options.out.size() != options.at.size()) {
        std::cerr << "isles: --out must name one file for each --at: " << options.at.size() << " times, "
                  << options.out.size() << " files\n";
        return 2;
    }
    // The pictures are taken in the order of their times, along one run.
    std::vector<std::pair<double, std::string>> pictures;
    for (std::size_t i = 0; i < options.at.size(); ++i) {
        pictures.emplace_back(options.at[i], options.out[i]);
    }
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int width = std::stoi(match[1]);
    int height = std::stoi(match[2]);
    if (width < 1 || height < 1 || width > OffscreenTarget::kMaxSide || height > OffscreenTarget::kMaxSide) {
        std::cerr << "isles: --size must be from 1x1 to " << OffscreenTarget::kMaxSide << "x"
                  << OffscreenTarget::kMaxSide << " pixels, not '" << options.size << "'\n";
        return 2;
    }
    std::string error;
    auto target = OffscreenTarget::Create(width, height, error);
    if (!target) {
        std::cerr << "isles: " << error << "\n";
        return 1;
    }
    WorldView view(target->Gl());
    if (!view.Init(error)) {
        std::cerr << "isles: " << error << "\n";
        return 1;
    }
    World world;
    GameHost host(world);
    if (!host.Start(options.host)) {
        std::cerr << "isles: the game could not start (see the errors above)\n";
        return 1;
    }
    // The game is laid out on the picture itself, as it would be on a screen of that size.
    Input::Of(world).SetScreenSize(width, height);
    constexpr float kFrame = 1.0f / 60.0f;
    long long frame = 0;
    for (const auto& [at, out] : pictures) {
        for (long long frames = std::llround(at / kFrame); frame < frames; ++frame) {
            world.Step(kFrame);
            if (const std::string& failed = world.Scenes().FirstFailedLoad(); !failed.empty()) {
                std::cerr << "isles: the scene " << failed << " could not be loaded (see the errors above)\n";
                return 1;
            }
        }
        if (!options.inspect.empty()) {
            Scene* scene = world.ActiveScene();
            GameObject* selected = scene ? scene->FindObject(options.inspect) : nullptr;
            if (!selected) {
                std::cerr << "isles: --inspect: the scene has no object '" << options.inspect << "'\n";
                return 1;
            }
            Inspector& inspector = view.GetInspector();
            inspector.SetVisible(true);
            inspector.Select(selected);
            // The tree opens down to the selection in the frame after it is chosen.
            view.Draw(world, width, height, kFrame);
        }
        view.Draw(world, width, height, kFrame);
        if (!WritePng(out, width, height, view.Renderer().ReadPixels(width, height))) {
            std::cerr << "isles: cannot write " << out << "\n";
            return 1;
        }
        std::cerr << "isles: wrote " << out << " (" << width << "x" << height << ", at " << at << " s)\n";
    }
    return 0;
}

}  // namespace isles
