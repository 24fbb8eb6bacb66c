// tilechain-tables: the table tool.
//
//   tilechain-tables build SRC_DIR OUT_DIR   compile SRC_DIR/<table>.json to OUT_DIR/<table>.bytes
//   tilechain-tables dump FILE               print a <table>.bytes file as JSON

#include <iostream>
#include <string>

#include "tools/tables/TableTool.h"

namespace {

int Usage() {
    std::cerr << "usage: tilechain-tables build SRC_DIR OUT_DIR\n"
                 "       tilechain-tables dump FILE\n";
    return 2;
}

int Failed(const Core::Status& status) {
    std::cerr << "tilechain-tables: " << status.message() << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "build" && argc == 4) {
        Core::Status built = Tools::BuildAll(argv[2], argv[3]);
        return built.ok() ? 0 : Failed(built);
    }
    if (command == "dump" && argc == 3) {
        Core::Result<std::string> dumped = Tools::DumpFile(argv[2]);
        if (!dumped.ok()) {
            return Failed(dumped.status());
        }
        std::cout << *dumped;
        return 0;
    }
    return Usage();
}
