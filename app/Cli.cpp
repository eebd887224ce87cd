#include "app/Cli.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "app/SaveDumpCommand.h"
#include "app/ShotCommand.h"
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
    ShotOptions shotOptions;
    CLI::App* shot = AddShotCommand(app, shotOptions);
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
    if (shot->parsed()) {
        return RunShot(shotOptions);
    }
    if (saveDump->parsed()) {
        return RunSaveDump(saveFile);
    }
    if (validate->parsed()) {
        return RunValidate(validateDir);
    }
    return 2;
}

}  // namespace isles
