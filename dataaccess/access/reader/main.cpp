// The Access loader: the only program that runs libmdb. Its caller limits its time and memory,
// so a damaged file that makes libmdb loop or crash costs this process only.
//
//   mdbloader serve <access file> <sqlite file>
//
// Answers go to standard output, which only they use: what libmdb prints, on either stream, goes
// to standard error, which the caller collects as warnings.
// The catalog comes first: "T\t<table>\t<stored rows>\t<hidden>" (1 hidden, 2 a table Access
// keeps for itself), then "C\t<name>\t<type>\t
// <size>\t<precision>\t<scale>\t<autonumber>" per column, for every user table in catalog order
// ("X\t<table>\t<reason>" instead for a table whose definition could not be read),
// "L\t<count>" when rows of the catalog could not be read, and "OK".
// Then each line read from standard input names tables, tab-separated: their rows are inserted
// into the same-named tables of the SQLite file in one transaction, and the answer is
// "R\t<table>\t<rows read>\t<stored rows>\t<long values cut short>\t<damaged rows left out>\t
// <pages of its usage map that hold no rows of it>" per table and "OK"; while a
// table loads, "P\t<table>\t<rows read>\t<stored rows>" tells how far it got every few thousand
// rows. The line "\tindexes" asks for the
// indexes instead: "I\t<table>\t<name>\t<P|U|N>\t<keys>" per index (primary key, unique, other;
// keys are column positions separated by commas, "-" after a descending one) and "OK"; indexes of
// relationships are left out. The line "\tqueries" asks for the saved queries:
// "Q\t<id>\t<name>\t<catalog flags>" per query, then "S\t<object id>\t<attribute>\t<flag>\t
// <order as hex>\t<name1>\t<name2>\t<expression>" per row of their definitions, and "OK".
// A failure prints
// "ERROR\t<reason>" and ends the program with status 1; so does a malformed command line.
// Names and the reason are escaped fields (LoaderProtocol.h).
// The loader ends when the program that started it is gone.
#include "access/reader/LoaderProtocol.h"
#include "access/reader/MdbReader.h"
#include "access/reader/SqliteWriter.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Standard output as the loader's answers found it, kept from everything else that writes to
// file descriptor 1. Answers are written out when flushed.
class AnswerChannel : public std::streambuf {
public:
    AnswerChannel() : fd_(dup(STDOUT_FILENO)) {
        std::cout.flush();
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::setvbuf(stdout, nullptr, _IOLBF, 0); // warnings reach the caller before the answer
        setp(buffer_, buffer_ + sizeof buffer_);
    }

protected:
    int overflow(int c) override {
        if (sync() != 0)
            return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = static_cast<char>(c);
            pbump(1);
        }
        return 0;
    }
    int sync() override {
        for (const char* at = pbase(); at < pptr();) {
            const ssize_t n = write(fd_, at, static_cast<std::size_t>(pptr() - at));
            if (n <= 0)
                return -1;
            at += n;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return 0;
    }

private:
    int fd_;
    char buffer_[8192];
};

// Ends the loader when the program that started it has gone, whatever the loader is doing then.
void EndWithParent() {
    const pid_t parent = getppid();
    std::thread([parent] {
        while (getppid() == parent)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        _exit(1);
    }).detach();
}

AnswerChannel channel;
std::ostream out(&channel);

constexpr std::uint64_t kProgressRows = 1000;

std::map<std::string, std::uint64_t> PrintCatalog(ts::MdbReader& reader) {
    std::map<std::string, std::uint64_t> stored;
    for (const auto& table : reader.ReadCatalog()) {
        if (!table.unreadable.empty()) {
            if (table.system)
                continue; // not listed, and not needed unless a statement names it
            out << "X\t" << ts::EscapeField(table.name) << '\t' << ts::EscapeField(table.unreadable) << '\n';
            continue;
        }
        stored[table.name] = table.storedRows;
        out << "T\t" << ts::EscapeField(table.name) << '\t' << table.storedRows << '\t'
                  << (table.system ? 2 : table.hidden ? 1 : 0) << '\n';
        for (const auto& c : table.columns)
            out << "C\t" << ts::EscapeField(c.name) << '\t' << c.type << '\t' << c.size << '\t'
                      << c.precision << '\t' << c.scale << '\t' << (c.autoNumber ? 1 : 0) << '\n';
    }
    if (reader.LostCatalogEntries() > 0)
        out << "L\t" << reader.LostCatalogEntries() << '\n';
    return stored;
}

void PrintIndexes(ts::MdbReader& reader) {
    for (const auto& table : reader.ReadCatalog(true))
        for (const auto& index : table.indexes) {
            out << "I\t" << ts::EscapeField(table.name) << '\t' << ts::EscapeField(index.name)
                      << '\t' << (index.primary ? 'P' : index.unique ? 'U' : 'N') << '\t';
            for (std::size_t k = 0; k < index.columns.size(); ++k)
                out << (k ? "," : "") << index.columns[k] << (index.descending[k] ? "-" : "");
            out << '\n';
        }
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes)
        hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

void PrintQueries(ts::MdbReader& reader) {
    for (const auto& query : reader.QueryObjects())
        out << "Q\t" << query.id << '\t' << ts::EscapeField(query.name) << '\t' << query.flags << '\n';
    for (const auto& row : reader.ReadQueryRows())
        out << "S\t" << row.objectId << '\t' << row.attribute << '\t' << row.flag << '\t' << Hex(row.order)
            << '\t' << ts::EscapeField(row.name1) << '\t' << ts::EscapeField(row.name2) << '\t'
            << ts::EscapeField(row.expression) << '\n';
}

void LoadTables(ts::MdbReader& reader, const std::string& sqliteFile,
                const std::vector<std::string>& tables, std::map<std::string, std::uint64_t>& stored) {
    ts::SqliteWriter writer(sqliteFile);
    std::vector<std::pair<std::string, ts::MdbReader::RowsRead>> counts;
    for (const auto& table : tables) {
        auto insert = writer.InsertInto(table);
        std::uint64_t read = 0;
        counts.emplace_back(table, reader.ReadRows(table, [&](const std::vector<ts::MdbValue>& row) {
            insert(row);
            if (++read % kProgressRows == 0)
                out << "P\t" << ts::EscapeField(table) << '\t' << read << '\t' << stored[table] << '\n'
                    << std::flush;
        }));
    }
    writer.Commit();
    for (const auto& [table, read] : counts)
        out << "R\t" << ts::EscapeField(table) << '\t' << read.rows << '\t' << stored[table] << '\t'
            << read.cutValues << '\t' << read.damagedRows << '\t' << read.strayPages << '\n';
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
        EndWithParent();
        ts::MdbReader reader(args[1]);
        auto stored = PrintCatalog(reader);
        out << "OK\n" << std::flush;
        for (std::string line; std::getline(std::cin, line);) {
            if (line == "\tindexes")
                PrintIndexes(reader);
            else if (line == "\tqueries")
                PrintQueries(reader);
            else
                LoadTables(reader, args[2], TableNames(line), stored);
            out << "OK\n" << std::flush;
        }
    } catch (const std::exception& e) {
        out << "ERROR\t" << ts::EscapeField(e.what()) << '\n' << std::flush;
        return 1;
    }
    return 0;
}
