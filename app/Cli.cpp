#include "app/Cli.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "app/SaveDumpCommand.h"
#ifndef __EMSCRIPTEN__
#include "app/ShotCommand.h"
#endif
#include "app/ValidateCommand.h"
#include "engine/core/Log.h"

namespace isles {

int RunCli(int argc, char** argv) {
    CLI::App app{"Isles: chop, stack, upgrade, hop islands and beat the dragon."};
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Show the help of every subcommand");

    RunOptions runOptions;
    CLI::App* run = AddRunCommand(app, runOptions);
    PlayOptions playOptions;
    CLI::App* play = AddPlayCommand(app, playOptions);
#ifndef __EMSCRIPTEN__
    // Screenshots draw offscreen through OSMesa, which only the desktop build has.
    ShotOptions shotOptions;
    CLI::App* shot = AddShotCommand(app, shotOptions);
#endif
    std::string saveFile;
    CLI::App* saveDump = AddSaveDumpCommand(app, saveFile);
    std::filesystem::path validateDir;
    CLI::App* validate = AddValidateCommand(app, validateDir);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // One line that says what is wrong; the full help is one --help away. Every mistake in
        // the command line exits with 2, as the commands' own checks of their options do.
        std::cerr << "isles: " << error.what() << " (see isles --help)\n";
        return 2;
    }

    if (run->parsed()) {
        return RunHeadless(runOptions);
    }
    if (play->parsed()) {
        return RunPlay(playOptions);
    }
#ifndef __EMSCRIPTEN__
    if (shot->parsed()) {
        return RunShot(shotOptions);
    }
#endif
    if (saveDump->parsed()) {
        return RunSaveDump(saveFile);
    }
    if (validate->parsed()) {
        return RunValidate(validateDir);
    }
    return 2;
}

}  // namespace isles
