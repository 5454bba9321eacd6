#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <mdbtools.h>

#include "access/reader/CellDecoder.h"
#include "access/reader/PageFile.h"
#include "access/reader/RowCells.h"

namespace ts {

// Thrown when libmdb fails or returns something a sound file cannot contain.
class MdbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MdbColumnInfo {
    std::string name;
    int type = 0; // the Access column type (MDB_TEXT, ...); a calculated column's result type
    int size = 0;
    int precision = 0;
    int scale = 0;
    bool autoNumber = false;
};

struct MdbIndexInfo {
    std::string name;
    bool primary = false;
    bool unique = false;
    std::vector<int> columns;          // positions in the table's columns
    std::vector<bool> descending;      // per column
};

struct MdbTableInfo {
    std::string name;
    std::uint64_t storedRows = 0; // the row count in the table definition
    bool hidden = false;          // kept out of the table list, queryable by name
    bool system = false;          // one Access keeps for itself (MSysObjects, ...)
    std::vector<MdbColumnInfo> columns;
    std::string unreadable;       // why the definition could not be read; empty when it was
    std::vector<MdbIndexInfo> indexes; // primary key and indexes; relationship indexes left out
};


// A saved query as the catalog lists it.
struct MdbQueryObject {
    std::int64_t id = 0;
    std::string name;
    std::int64_t flags = 0;
};

// One row of the saved queries' definitions (MSysQueries); text cells empty when Null.
struct MdbQueryRow {
    std::int64_t objectId = 0;
    int attribute = 0;
    std::int64_t flag = 0;
    std::string order; // the row's place among those of its attribute, as stored
    std::string name1;
    std::string name2;
    std::string expression;
};

// Read-only access to an Access file through libmdb, checking every result.
class MdbReader {
public:
    explicit MdbReader(const std::string& path);
    ~MdbReader();
    MdbReader(const MdbReader&) = delete;
    MdbReader& operator=(const MdbReader&) = delete;

    // User tables, hidden ones too (system and linked tables left out), catalog order; their
    // indexes only when asked for, since reading them takes as long again.
    std::vector<MdbTableInfo> ReadCatalog(bool withIndexes = false);
    // Rows of the catalog that could not be read (no name, id or kind): the objects they stand
    // for, tables among them perhaps, are missing.
    std::uint64_t LostCatalogEntries() const { return lostCatalogEntries_; }

    // The saved queries, catalog order, and the rows that define them; no rows when the file
    // has no definitions table.
    std::vector<MdbQueryObject> QueryObjects() const;
    std::vector<MdbQueryRow> ReadQueryRows();

    struct RowsRead {
        std::uint64_t rows = 0;
        std::uint64_t cutValues = 0;   // long values shorter than their header declares
        std::uint64_t damagedRows = 0; // rows whose own structure cannot hold, left out
        std::uint64_t strayPages = 0;  // pages of the usage map that hold no rows of the table
    };
    // Calls `row` for every row of `table`, a user table or one Access keeps for itself.
    RowsRead ReadRows(const std::string& table,
                      const std::function<void(const std::vector<MdbValue>&)>& row);

private:
    // How a table's rows hold its columns.
    struct Layout {
        std::vector<ColumnCoding> columns;
        std::vector<ColumnPlace> places;
        RowFormat format;
    };
    // The catalog's rows by their id, name, kind and flags alone: the objects' properties are
    // not needed, and parsing them is most of the time a full catalog read takes.
    void ScanCatalog();
    MdbCatalogEntry& TableEntry(const std::string& name);
    // With `complexValues`, what complex columns show is read too.
    Layout LayoutOf(MdbTableDef& table, bool complexValues = false);
    void ReadComplexColumn(std::uint32_t complexId, ColumnCoding& column, bool withValues);
    // A column's property from the table's catalog row ("ResultType"); empty when it has none.
    std::string ColumnProperty(const MdbCatalogEntry& entry, const std::string& column, const char* key);
    // Every row of `table`, decoding the columns `wanted` says (all when it is empty).
    RowsRead Scan(MdbTableDef& table, const Layout& layout, const std::vector<bool>& wanted,
                  const std::function<void(const std::vector<MdbValue>&)>& row);

    std::unique_ptr<MdbHandle, void (*)(MdbHandle*)> mdb_;
    std::unique_ptr<PageFile> pages_;
    std::unique_ptr<CellDecoder> cells_;
    std::vector<MdbCatalogEntry> catalog_; // stable: table definitions point into it
    std::vector<std::int64_t> ids_;         // the catalog's ids, by entry
    std::uint64_t lostCatalogEntries_ = 0;
};

} // namespace ts
