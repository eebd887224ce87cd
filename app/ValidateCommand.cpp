#include "app/ValidateCommand.h"

#include <iostream>

#include "app/GameHost.h"
#include "engine/assets/ValidateContent.h"
#include "engine/core/Log.h"
#include "game/GameClasses.h"

namespace isles {

CLI::App* AddValidateCommand(CLI::App& app, std::filesystem::path& contentDir) {
    contentDir = DefaultContentDir();
    CLI::App* validate =
        app.add_subcommand("validate", "Check every content file and print one line per problem");
    validate->add_option("dir", contentDir, "Content folder (default: the game's own)");
    return validate;
}

int RunValidate(const std::filesystem::path& contentDir) {
    RegisterGameClasses();
    std::vector<std::string> problems = ValidateContent(contentDir);
    for (const std::string& problem : problems) {
        std::cout << problem << "\n";
    }
    return problems.empty() ? 0 : 1;
}

}  // namespace isles
