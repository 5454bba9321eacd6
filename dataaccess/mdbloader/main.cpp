// The Access loader: the only program that runs libmdb. Its caller limits its time and memory,
// so a damaged file that makes libmdb loop or crash costs this process only.
//
//   mdbloader catalog <access file>
//       prints "T\t<table>\t<stored rows>" and then "C\t<name>\t<type>\t<size>\t<precision>\t
//       <scale>\t<autonumber>" per column, for every user table in catalog order
//   mdbloader load <access file> <sqlite file> <table>...
//       inserts every row of each table into the same-named table of the SQLite file, in one
//       transaction, and prints "R\t<table>\t<rows read>\t<stored rows>"
//
// Success ends with "OK"; a failure prints "ERROR\t<reason>" and exits with status 1. libmdb's
// own warnings go to standard error, which the caller collects.
#include "MdbReader.h"
#include "SqliteWriter.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

void PrintCatalog(ts::MdbReader& reader) {
    for (const auto& table : reader.ReadCatalog()) {
        std::cout << "T\t" << table.name << '\t' << table.storedRows << '\n';
        for (const auto& c : table.columns)
            std::cout << "C\t" << c.name << '\t' << c.type << '\t' << c.size << '\t'
                      << c.precision << '\t' << c.scale << '\t' << (c.autoNumber ? 1 : 0) << '\n';
    }
}

void LoadTables(ts::MdbReader& reader, const std::string& sqliteFile,
                const std::vector<std::string>& tables) {
    std::map<std::string, std::uint64_t> stored;
    for (const auto& table : reader.ReadCatalog())
        stored[table.name] = table.storedRows;
    ts::SqliteWriter writer(sqliteFile);
    std::vector<std::pair<std::string, std::uint64_t>> counts;
    for (const auto& table : tables) {
        auto insert = writer.InsertInto(table);
        counts.emplace_back(table, reader.ReadRows(table, insert));
    }
    writer.Commit();
    for (const auto& [table, read] : counts)
        std::cout << "R\t" << table << '\t' << read << '\t' << stored[table] << '\n';
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "catalog") {
            ts::MdbReader reader(args[1]);
            PrintCatalog(reader);
        } else if (args.size() >= 4 && args[0] == "load") {
            ts::MdbReader reader(args[1]);
            LoadTables(reader, args[2], {args.begin() + 3, args.end()});
        } else {
            std::cout << "ERROR\tusage: mdbloader catalog <file> | load <file> <sqlite> <table>...\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cout << "ERROR\t" << e.what() << '\n';
        return 1;
    }
    std::cout << "OK" << std::endl;
    return 0;
}
