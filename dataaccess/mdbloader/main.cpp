// The Access loader: the only program that runs libmdb. Its caller limits its time and memory,
// so a damaged file that makes libmdb loop or crash costs this process only.
//
//   mdbloader serve <access file> <sqlite file>
//
// prints the catalog first: "T\t<table>\t<stored rows>\t<hidden>", then "C\t<name>\t<type>\t
// <size>\t<precision>\t<scale>\t<autonumber>" per column, for every user table in catalog order
// ("X\t<table>\t<reason>" instead for a table whose definition could not be read),
// "L\t<count>" when catalog entries the file declares could not be read, and "OK".
// Then each line read from standard input names tables, tab-separated: their rows are inserted
// into the same-named tables of the SQLite file in one transaction, and the answer is
// "R\t<table>\t<rows read>\t<stored rows>" per table and "OK"; while a table loads,
// "P\t<table>\t<rows read>\t<stored rows>" tells how far it got every few thousand rows. The line "\tindexes" asks for the
// indexes instead: "I\t<table>\t<name>\t<P|U|N>\t<keys>" per index (primary key, unique, other;
// keys are column positions separated by commas, "-" after a descending one) and "OK"; indexes of
// relationships are left out. A failure prints
// "ERROR\t<reason>" and ends the program with status 1; so does a malformed command line.
// Names and the reason are escaped fields (LoaderProtocol.h).
// libmdb's own warnings go to standard error, which the caller collects.
#include "LoaderProtocol.h"
#include "MdbReader.h"
#include "SqliteWriter.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kProgressRows = 1000;

std::map<std::string, std::uint64_t> PrintCatalog(ts::MdbReader& reader) {
    std::map<std::string, std::uint64_t> stored;
    for (const auto& table : reader.ReadCatalog()) {
        if (!table.unreadable.empty()) {
            std::cout << "X\t" << ts::EscapeField(table.name) << '\t' << ts::EscapeField(table.unreadable) << '\n';
            continue;
        }
        stored[table.name] = table.storedRows;
        std::cout << "T\t" << ts::EscapeField(table.name) << '\t' << table.storedRows << '\t'
                  << (table.hidden ? 1 : 0) << '\n';
        for (const auto& c : table.columns)
            std::cout << "C\t" << ts::EscapeField(c.name) << '\t' << c.type << '\t' << c.size << '\t'
                      << c.precision << '\t' << c.scale << '\t' << (c.autoNumber ? 1 : 0) << '\n';
    }
    if (reader.LostCatalogEntries() > 0)
        std::cout << "L\t" << reader.LostCatalogEntries() << '\n';
    return stored;
}

void PrintIndexes(ts::MdbReader& reader) {
    for (const auto& table : reader.ReadCatalog(true))
        for (const auto& index : table.indexes) {
            std::cout << "I\t" << ts::EscapeField(table.name) << '\t' << ts::EscapeField(index.name)
                      << '\t' << (index.primary ? 'P' : index.unique ? 'U' : 'N') << '\t';
            for (std::size_t k = 0; k < index.columns.size(); ++k)
                std::cout << (k ? "," : "") << index.columns[k] << (index.descending[k] ? "-" : "");
            std::cout << '\n';
        }
}

void LoadTables(ts::MdbReader& reader, const std::string& sqliteFile,
                const std::vector<std::string>& tables, std::map<std::string, std::uint64_t>& stored) {
    ts::SqliteWriter writer(sqliteFile);
    std::vector<std::pair<std::string, std::uint64_t>> counts;
    for (const auto& table : tables) {
        auto insert = writer.InsertInto(table);
        std::uint64_t read = 0;
        counts.emplace_back(table, reader.ReadRows(table, [&](const std::vector<ts::MdbValue>& row) {
            insert(row);
            if (++read % kProgressRows == 0)
                std::cout << "P\t" << ts::EscapeField(table) << '\t' << read << '\t' << stored[table] << std::endl;
        }));
    }
    writer.Commit();
    for (const auto& [table, read] : counts)
        std::cout << "R\t" << ts::EscapeField(table) << '\t' << read << '\t' << stored[table] << '\n';
}

std::vector<std::string> TableNames(const std::string& line) {
    std::vector<std::string> names;
    for (std::string& name : ts::SplitFields(line))
        if (!name.empty())
            names.push_back(std::move(name));
    return names;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() != 3 || args[0] != "serve")
            throw std::runtime_error("usage: mdbloader serve <access file> <sqlite file>");
        ts::MdbReader reader(args[1]);
        auto stored = PrintCatalog(reader);
        std::cout << "OK" << std::endl;
        for (std::string line; std::getline(std::cin, line);) {
            if (line == "\tindexes")
                PrintIndexes(reader);
            else
                LoadTables(reader, args[2], TableNames(line), stored);
            std::cout << "OK" << std::endl;
        }
    } catch (const std::exception& e) {
        std::cout << "ERROR\t" << ts::EscapeField(e.what()) << std::endl;
        return 1;
    }
    return 0;
}
