#include "app/SaveDumpCommand.h"

#include <iostream>

#include "engine/core/Log.h"
#include "framework/savable/SaveDump.h"

namespace isles {

CLI::App* AddSaveDumpCommand(CLI::App& app, std::string& file) {
    CLI::App* dump = app.add_subcommand(
        "save-dump",
        "Print a save file's tables as JSON (a missing file is empty; status 1 for a file that "
        "cannot be read or is damaged)");
    dump->add_option("file", file, "Save file to read")->required();
    return dump;
}

int RunSaveDump(const std::string& file) {
    std::string problem;
    nlohmann::ordered_json dump = DumpSaveFile(file, problem);
    // What a damaged file could be read as is still printed, but the command does not pass it off
    // as a whole file.
    if (!dump.is_null()) {
        std::cout << dump.dump() << std::endl;
        if (!std::cout) {
            std::cerr << "isles: cannot write the tables to standard output\n";
            return 1;
        }
    }
    if (!problem.empty()) {
        std::cerr << "isles: " << problem << "\n";
        return 1;
    }
    return 0;
}

}  // namespace isles
