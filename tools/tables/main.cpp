// tilechain-tables: the table tool.
//
//   tilechain-tables build SRC_DIR OUT_DIR   compile SRC_DIR/<table>.json to OUT_DIR/<table>.bytes
//   tilechain-tables dump FILE               print a <table>.bytes file as JSON

#include <exception>
#include <iostream>
#include <string>

#include "tools/tables/TableTool.h"

namespace {

int Usage() {
    std::cerr << "usage: tilechain-tables build SRC_DIR OUT_DIR\n"
                 "       tilechain-tables dump FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "build" && argc == 4) {
            Tools::BuildAll(argv[2], argv[3]);
            return 0;
        }
        if (command == "dump" && argc == 3) {
            std::cout << Tools::DumpFile(argv[2]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "tilechain-tables: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
