// Writes the damaged copies of the fixtures into a folder for the damaged-file benchmark and
// prints "<file>\t<table the damage hits>" for each.
//   make_damaged_copies <fixture folder> <target folder>
#include "DamagedCopies.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_damaged_copies <fixture folder> <target folder>\n";
        return 1;
    }
    try {
        for (const ts::test::DamagedCopy& copy : ts::test::DamagedCopies())
            std::cout << ts::test::WriteDamagedCopy(copy, argv[1], argv[2]).string() << '\t'
                      << copy.table << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
