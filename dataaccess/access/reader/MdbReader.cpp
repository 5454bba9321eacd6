#include "access/reader/MdbReader.h"

#include "access/reader/OleDate.h"

#include <mdbtools.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ts {
namespace {

// Catalog flags: system objects, and user objects Access keeps out of sight.
constexpr std::uint32_t kSystem = 0x80000000u | 0x2u;
constexpr std::uint32_t kHidden = 0x1u | 0x8u;

constexpr std::size_t kMinBindSize = 16384;

struct TableDefDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableDefPtr = std::unique_ptr<MdbTableDef, TableDefDeleter>;

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
using GString = std::unique_ptr<char, GFreeDeleter>;

bool IsUserTable(const MdbCatalogEntry& entry) {
    return entry.object_type == MDB_TABLE && (static_cast<std::uint32_t>(entry.flags) & kSystem) == 0 &&
           std::strncmp(entry.object_name, "MSys", 4) != 0 && entry.object_name[0] != '\0';
}

bool IsHidden(const MdbCatalogEntry& entry) {
    return (static_cast<std::uint32_t>(entry.flags) & kHidden) != 0 || entry.object_name[0] == '~';
}

MdbColumn& Column(MdbTableDef& table, unsigned i) {
    if (!table.columns || i >= table.columns->len)
        throw MdbError(std::string("the columns of table ") + table.name + " are damaged");
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
    if (!column)
        throw MdbError(std::string("the columns of table ") + table.name + " are damaged");
    return *column;
}

bool KnownType(int type) {
    return (type >= MDB_BOOL && type <= MDB_MEMO) || type == MDB_REPID || type == MDB_NUMERIC ||
           type == MDB_COMPLEX;
}

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// What makes a definition one that no sound file holds; empty when it is plausible. Access allows
// 255 columns and 32 indexes a table; a sound definition may count a few more variable columns
// than columns (those of deleted columns).
std::string ImplausibleDefinition(MdbTableDef& table) {
    if (table.num_var_cols > table.num_cols + 32)
        return std::to_string(table.num_var_cols) + " variable columns of " +
               std::to_string(table.num_cols);
    if (table.num_real_idxs > 64 || table.num_idxs > 64)
        return std::to_string(table.num_idxs) + " indexes";
    for (unsigned c = 0; c < table.num_cols; ++c) {
        const MdbColumn& column = Column(table, c);
        if (column.name[0] == '\0')
            return "a column without a name";
        if (!KnownType(column.col_type))
            return "column " + std::string(column.name) + " of unknown type " +
                   std::to_string(column.col_type);
        for (unsigned d = 0; d < c; ++d)
            if (SameName(Column(table, d).name, column.name))
                return "two columns named " + std::string(column.name);
    }
    return {};
}

TableDefPtr OpenTable(MdbCatalogEntry& entry) {
    TableDefPtr table(mdb_read_table(&entry));
    if (!table)
        throw MdbError(std::string("table ") + entry.object_name + " could not be read");
    if (!mdb_read_columns(table.get()) || table->num_cols == 0 || table->num_cols > MDB_MAX_COLS ||
        !table->columns || table->columns->len != table->num_cols)
        throw MdbError(std::string("the columns of table ") + entry.object_name +
                       " could not be read");
    if (const std::string wrong = ImplausibleDefinition(*table); !wrong.empty())
        throw MdbError("the definition of table " + std::string(entry.object_name) +
                       " is damaged: " + wrong);
    return table;
}

// The position of the column named `name`; -1 when there is none.
int ColumnNamed(MdbTableDef& table, const char* name) {
    for (unsigned c = 0; c < table.num_cols; ++c)
        if (SameName(Column(table, c).name, name))
            return static_cast<int>(c);
    return -1;
}

// Index kinds in the table definition: 1 the primary key, 2 the hidden side of a relationship.
constexpr unsigned char kPrimaryKeyIndex = 1;
constexpr unsigned char kRelationshipIndex = 2;

// Keeps libmdb's complaints about index pages it cannot follow off standard error, where the
// caller would take them for damage to the rows.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            std::fflush(stderr);
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

// Index keys count columns from 1, the columns themselves from 0.
int ColumnPosition(MdbTableDef& table, int keyColumn) {
    for (unsigned c = 0; c < table.num_cols; ++c)
        if (Column(table, c).col_num + 1 == keyColumn)
            return static_cast<int>(c);
    return -1;
}

// A table's indexes; one that does not fit the columns is left out, since the rows still read.
std::vector<MdbIndexInfo> ReadIndexes(MdbTableDef& table) {
    std::vector<MdbIndexInfo> indexes;
    {
        QuietStandardError quiet;
        mdb_read_indices(&table); // fills table.indices; its result says nothing
    }
    if (!table.indices)
        return indexes;
    for (unsigned i = 0; i < table.indices->len; ++i) {
        const auto* index = static_cast<const MdbIndex*>(g_ptr_array_index(table.indices, i));
        if (!index || index->index_type == kRelationshipIndex || index->num_keys == 0 ||
            index->num_keys > MDB_MAX_IDX_COLS)
            continue;
        MdbIndexInfo info{std::string(index->name, strnlen(index->name, MDB_MAX_OBJ_NAME)),
                          index->index_type == kPrimaryKeyIndex,
                          (index->flags & MDB_IDX_UNIQUE) != 0, {}, {}};
        for (unsigned k = 0; k < index->num_keys; ++k) {
            const int column = ColumnPosition(table, index->key_col_num[k]);
            if (column < 0 || std::find(info.columns.begin(), info.columns.end(), column) !=
                                   info.columns.end())
                break; // a definition libmdb could not follow
            info.columns.push_back(column);
            info.descending.push_back(index->key_col_order[k] != 0);
        }
        if (info.columns.size() == index->num_keys && !info.name.empty())
            indexes.push_back(std::move(info));
    }
    return indexes;
}

} // namespace

MdbReader::MdbReader(const std::string& path) : mdb_(mdb_open(path.c_str(), MDB_NOFLAGS), mdb_close) {
    if (!mdb_)
        throw MdbError("the file is not an Access database");
    mdb_set_bind_size(mdb_.get(), kMinBindSize);
    ScanCatalog();
}

MdbReader::~MdbReader() = default;

void MdbReader::ScanCatalog() {
    MdbCatalogEntry objects{};
    objects.mdb = mdb_.get();
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2; // the catalog's own definition
    std::strcpy(objects.object_name, "MSysObjects");
    TableDefPtr table;
    int id = -1, name = -1, type = -1, flags = -1;
    try {
        table = OpenTable(objects);
        id = ColumnNamed(*table, "Id");
        name = ColumnNamed(*table, "Name");
        type = ColumnNamed(*table, "Type");
        flags = ColumnNamed(*table, "Flags");
    } catch (const MdbError&) {
    }
    if (id < 0 || name < 0 || type < 0 || flags < 0)
        throw MdbError("the catalog could not be read");
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        MdbCatalogEntry entry{};
        entry.mdb = mdb_.get();
        std::int64_t entryId = 0;
        try {
            const MdbValue idValue = ReadValue(*table, id), typeValue = ReadValue(*table, type);
            const MdbValue nameValue = ReadValue(*table, name), flagsValue = ReadValue(*table, flags);
            const auto* objectId = std::get_if<std::int64_t>(&idValue);
            const auto* objectType = std::get_if<std::int64_t>(&typeValue);
            const auto* objectName = std::get_if<std::string>(&nameValue);
            if (!objectId || !objectType || !objectName || objectName->empty() ||
                objectName->size() > MDB_MAX_OBJ_NAME) {
                ++lostCatalogEntries_;
                continue;
            }
            entryId = *objectId;
            entry.object_type = static_cast<int>(*objectType & 0x7f);
            entry.table_pg = static_cast<unsigned long>(*objectId & 0x00ffffff);
            const auto* objectFlags = std::get_if<std::int64_t>(&flagsValue);
            entry.flags = objectFlags ? static_cast<int>(*objectFlags) : 0;
            std::memcpy(entry.object_name, objectName->c_str(), objectName->size() + 1);
        } catch (const MdbError&) {
            ++lostCatalogEntries_;
            continue;
        }
        catalog_.push_back(entry);
        ids_.push_back(entryId);
    }
    // Every catalog lists at least the file's own system tables.
    if (catalog_.empty())
        throw MdbError("the catalog could not be read");
}

std::vector<MdbTableInfo> MdbReader::ReadCatalog(bool withIndexes) {
    std::vector<MdbTableInfo> tables;
    for (MdbCatalogEntry& entry : catalog_) {
        if (!IsUserTable(entry))
            continue;
        MdbTableInfo info{entry.object_name, 0, IsHidden(entry), {}, {}, {}};
        try {
            TableDefPtr table = OpenTable(entry);
            info.storedRows = table->num_rows;
            for (unsigned c = 0; c < table->num_cols; ++c) {
                const MdbColumn& col = Column(*table, c);
                info.columns.push_back({col.name, col.col_type, col.col_size, col.col_prec,
                                        col.col_scale, col.is_long_auto != 0});
            }
            if (withIndexes)
                info.indexes = ReadIndexes(*table);
        } catch (const MdbError& e) {
            info.columns.clear();
            info.unreadable = e.what();
        }
        tables.push_back(std::move(info));
    }
    return tables;
}

std::vector<MdbQueryObject> MdbReader::QueryObjects() const {
    std::vector<MdbQueryObject> queries;
    for (std::size_t i = 0; i < catalog_.size(); ++i)
        if (catalog_[i].object_type == MDB_QUERY)
            queries.push_back({ids_[i], catalog_[i].object_name, catalog_[i].flags});
    return queries;
}

std::vector<MdbQueryRow> MdbReader::ReadQueryRows() {
    std::vector<MdbQueryRow> rows;
    const auto entry = std::find_if(catalog_.begin(), catalog_.end(), [](const MdbCatalogEntry& e) {
        return e.object_type == MDB_TABLE && std::strcmp(e.object_name, "MSysQueries") == 0;
    });
    if (entry == catalog_.end())
        return rows;
    TableDefPtr table = OpenTable(*entry);
    const int objectId = ColumnNamed(*table, "ObjectId"), attribute = ColumnNamed(*table, "Attribute");
    const int flag = ColumnNamed(*table, "Flag"), order = ColumnNamed(*table, "Order");
    const int name1 = ColumnNamed(*table, "Name1"), name2 = ColumnNamed(*table, "Name2");
    const int expression = ColumnNamed(*table, "Expression");
    if (std::min({objectId, attribute, flag, order, name1, name2, expression}) < 0)
        throw MdbError("the saved queries' definitions lack columns");
    auto number = [&](int column) {
        const MdbValue value = ReadValue(*table, column);
        const auto* n = std::get_if<std::int64_t>(&value);
        return n ? *n : std::int64_t{-1};
    };
    auto text = [&](int column) {
        const MdbValue value = ReadValue(*table, column);
        if (const auto* s = std::get_if<std::string>(&value))
            return *s;
        if (const auto* b = std::get_if<Blob>(&value))
            return b->bytes;
        return std::string();
    };
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get()))
        rows.push_back({number(objectId), static_cast<int>(number(attribute)), number(flag), text(order),
                        text(name1), text(name2), text(expression)});
    return rows;
}

MdbReader::RowsRead MdbReader::ReadRows(const std::string& name,
                                        const std::function<void(const std::vector<MdbValue>&)>& row) {
    const auto entry = std::find_if(catalog_.begin(), catalog_.end(), [&](const MdbCatalogEntry& e) {
        return IsUserTable(e) && name == e.object_name;
    });
    if (entry == catalog_.end())
        throw MdbError("table " + name + " is not in the catalog");
    TableDefPtr table = OpenTable(*entry);
    mdb_rewind_table(table.get()); // always succeeds: it only resets the scan position
    std::vector<MdbValue> values(table->num_cols);
    cutValues_ = 0;
    RowsRead read;
    while (mdb_fetch_row(table.get())) {
        for (unsigned c = 0; c < table->num_cols; ++c)
            values[c] = ReadValue(*table, static_cast<int>(c));
        row(values);
        ++read.rows;
    }
    read.cutValues = cutValues_;
    return read;
}

MdbValue MdbReader::ReadValue(MdbTableDef& table, int index) {
    MdbColumn& col = Column(table, static_cast<unsigned>(index));
    MdbHandle* mdb = mdb_.get();
    const int start = col.cur_value_start, len = col.cur_value_len;
    if (col.col_type == MDB_BOOL) // stored in the null mask: a clear "null" bit means Yes
        return std::int64_t{len == 0 ? 1 : 0};
    if (len <= 0)
        return std::monostate{};
    if (start < 0 || start + len > static_cast<int>(mdb->fmt->pg_size))
        throw MdbError(std::string("a row of table ") + table.name + " is damaged");
    const unsigned char* at = mdb->pg_buf + start;
    auto fixed = [&](int size) {
        if (len < size)
            throw MdbError(std::string("a row of table ") + table.name + " is damaged");
    };
    switch (col.col_type) {
    case MDB_BYTE:
        fixed(1);
        return std::int64_t{at[0]};
    case MDB_INT:
        fixed(2);
        return std::int64_t{static_cast<std::int16_t>(mdb_get_int16(mdb->pg_buf, start))};
    case MDB_LONGINT:
        fixed(4);
        return std::int64_t{static_cast<std::int32_t>(mdb_get_int32(mdb->pg_buf, start))};
    case MDB_FLOAT:
        fixed(4);
        return static_cast<double>(mdb_get_single(mdb->pg_buf, start));
    case MDB_DOUBLE:
        fixed(8);
        return mdb_get_double(mdb->pg_buf, start);
    case MDB_MONEY: {
        fixed(8);
        std::int64_t units = 0;
        std::memcpy(&units, at, 8); // little-endian, 1/10000 of a unit
        return static_cast<double>(units) / 10000.0;
    }
    case MDB_DATETIME: {
        fixed(8);
        const std::string iso = OleDateToIso(mdb_get_double(mdb->pg_buf, start));
        return iso.empty() ? MdbValue{} : MdbValue{iso};
    }
    case MDB_OLE:
    case MDB_BINARY:
        if (col.col_type == MDB_OLE) {
            fixed(MDB_MEMO_OVERHEAD);
            unsigned char header[MDB_BIND_SIZE];
            std::memcpy(header, at, MDB_MEMO_OVERHEAD);
            col.bind_ptr = header; // the reader takes the value's header from the bound buffer
            const std::size_t declared = mdb_get_int32(header, 0) & 0x3fffffffu;
            std::size_t size = 0;
            void* data = mdb_ole_read_full(mdb, &col, &size);
            col.bind_ptr = nullptr;
            if (size < declared)
                ++cutValues_;
            if (!data)
                return Blob{};
            Blob blob{std::string(static_cast<const char*>(data), size)};
            std::free(data);
            return blob;
        }
        return Blob{std::string(reinterpret_cast<const char*>(at), static_cast<std::size_t>(len))};
    case MDB_MEMO: {
        fixed(MDB_MEMO_OVERHEAD);
        // The converter writes into a buffer of the bind size: make it hold the whole value.
        const std::size_t stored = static_cast<std::size_t>(mdb_get_int32(mdb->pg_buf, start)) & 0x3fffffffu;
        mdb_set_bind_size(mdb, std::max(kMinBindSize, stored * 3 + 64));
        GString text(mdb_col_to_string(mdb, mdb->pg_buf, start, col.col_type, len));
        mdb_set_bind_size(mdb, kMinBindSize);
        if (!text)
            throw MdbError(std::string("a memo of table ") + table.name + " is damaged");
        return std::string(text.get());
    }
    case MDB_NUMERIC: {
        fixed(17);
        GString text(mdb_numeric_to_string(mdb, start, col.col_scale, col.col_prec));
        if (!text)
            throw MdbError(std::string("a number of table ") + table.name + " is damaged");
        return std::strtod(text.get(), nullptr);
    }
    default: {
        GString text(mdb_col_to_string(mdb, mdb->pg_buf, start, col.col_type, len));
        if (!text)
            throw MdbError(std::string("a value of table ") + table.name + " is damaged");
        return std::string(text.get());
    }
    }
}

} // namespace ts
