#include "app/Cli.h"

int main(int argc, char** argv) {
    return isles::RunCli(argc, argv);
}
