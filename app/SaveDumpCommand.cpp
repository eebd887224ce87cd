#include "app/SaveDumpCommand.h"

#include <iostream>

#include "engine/core/Log.h"
#include "framework/savable/SaveDump.h"

namespace isles {

CLI::App* AddSaveDumpCommand(CLI::App& app, std::string& file) {
    CLI::App* dump =
        app.add_subcommand("save-dump", "Print a save file's tables as JSON (a missing file is empty)");
    dump->add_option("file", file, "Save file to read")->required();
    return dump;
}

int RunSaveDump(const std::string& file) {
    std::cout << DumpSaveFile(file).dump() << std::endl;
    return 0;
}

}  // namespace isles
