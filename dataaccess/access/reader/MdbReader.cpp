#include "access/reader/MdbReader.h"

#include "access/reader/ColumnValue.h"
#include "access/reader/OleDate.h"
#include "access/reader/RowCells.h"

#include <mdbtools.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <unistd.h>

namespace ts {
namespace {

// Catalog flags: system objects, and user objects Access keeps out of sight.
constexpr std::uint32_t kSystem = 0x80000000u | 0x2u;
constexpr std::uint32_t kHidden = 0x1u | 0x8u;

struct TableDefDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableDefPtr = std::unique_ptr<MdbTableDef, TableDefDeleter>;

bool IsSystemTable(const MdbCatalogEntry& entry) {
    return (static_cast<std::uint32_t>(entry.flags) & kSystem) != 0 || std::strncmp(entry.object_name, "MSys", 4) == 0;
}

// The column's extra flags in an ACE definition: both bits set on a calculated column; on the
// column of a complex column's table that holds the complex value it belongs to.
constexpr unsigned char kCalculated = 0xc0;
constexpr unsigned char kComplexKey = 0x08;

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

// What libmdb keeps not of a column of an ACE table definition: its extra flags, and the word
// after its number (a complex column's id).
struct ColumnExtras {
    unsigned char flags = 0;
    std::uint32_t misc = 0;
};

// The extras of each column of a table definition, by column name; empty for Jet 3.
std::map<std::string, ColumnExtras> Extras(const PageFile& pages, std::uint32_t definition, unsigned realIndexes,
                                           unsigned columns) {
    std::map<std::string, ColumnExtras> extras;
    if (pages.Jet3())
        return extras;
    std::string bytes, page;
    std::set<std::uint32_t> seen;
    for (std::uint32_t at = definition; at != 0 && seen.insert(at).second && seen.size() < 64;) {
        if (!pages.Read(at, page))
            break;
        bytes += bytes.empty() ? page : page.substr(8);
        at = Little32(page, 4);
    }
    constexpr std::size_t kColumnsStart = 0x3f, kIndexEntry = 12, kColumnEntry = 25;
    const std::size_t descriptors = kColumnsStart + kIndexEntry * realIndexes;
    std::size_t names = descriptors + kColumnEntry * columns;
    for (unsigned c = 0; c < columns && names + 2 <= bytes.size(); ++c) {
        const std::size_t length = static_cast<unsigned char>(bytes[names]) | static_cast<unsigned char>(bytes[names + 1]) << 8;
        if (names + 2 + length > bytes.size())
            break;
        const std::size_t descriptor = descriptors + kColumnEntry * c;
        if (const auto name = Utf16Text(std::string_view(bytes).substr(names + 2, length)))
            extras[*name] = {static_cast<unsigned char>(bytes[descriptor + 16]), Little32(bytes, descriptor + 11)};
        names += 2 + length;
    }
    return extras;
}

// Reads a catalog row's LvProp bytes into libmdb's property lists; null when there are none.
struct PropsDeleter {
    void operator()(GPtrArray* props) const {
        for (unsigned i = 0; i < props->len; ++i)
            mdb_free_props(static_cast<MdbProperties*>(g_ptr_array_index(props, i)));
        g_ptr_array_free(props, TRUE);
    }
};
using PropsPtr = std::unique_ptr<GPtrArray, PropsDeleter>;

} // namespace

MdbReader::MdbReader(const std::string& path) : mdb_(mdb_open(path.c_str(), MDB_NOFLAGS), mdb_close) {
    if (!mdb_)
        throw MdbError("the file is not an Access database");
    pages_ = std::make_unique<PageFile>(path, mdb_->f->jet_version == MDB_VER_JET3);
    cells_ = std::make_unique<CellDecoder>(mdb_.get(), *pages_);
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
    std::vector<bool> wanted(table->num_cols);
    for (const int c : {id, name, type, flags})
        wanted[static_cast<std::size_t>(c)] = true;
    // A damaged row is left out with a warning, which tells the catalog may lack objects.
    Scan(*table, LayoutOf(*table), wanted, [&](const std::vector<MdbValue>& row) {
        const auto* objectId = std::get_if<std::int64_t>(&row[static_cast<std::size_t>(id)]);
        const auto* objectType = std::get_if<std::int64_t>(&row[static_cast<std::size_t>(type)]);
        const auto* objectName = std::get_if<std::string>(&row[static_cast<std::size_t>(name)]);
        if (!objectId || !objectType || !objectName || objectName->empty() ||
            objectName->size() > MDB_MAX_OBJ_NAME) {
            ++lostCatalogEntries_;
            return;
        }
        MdbCatalogEntry entry{};
        entry.mdb = mdb_.get();
        entry.object_type = static_cast<int>(*objectType & 0x7f);
        entry.table_pg = static_cast<unsigned long>(*objectId & 0x00ffffff);
        const auto* objectFlags = std::get_if<std::int64_t>(&row[static_cast<std::size_t>(flags)]);
        entry.flags = objectFlags ? static_cast<int>(*objectFlags) : 0;
        std::memcpy(entry.object_name, objectName->c_str(), objectName->size() + 1);
        catalog_.push_back(entry);
        ids_.push_back(*objectId);
    });
    // Every catalog lists at least the file's own system tables.
    if (catalog_.empty())
        throw MdbError("the catalog could not be read");
}

MdbReader::Layout MdbReader::LayoutOf(MdbTableDef& table, bool complexValues) {
    Layout layout;
    layout.format = {pages_->Jet3(), table.num_var_cols > 0};
    const auto extras = Extras(*pages_, static_cast<std::uint32_t>(table.entry->table_pg), table.num_real_idxs,
                               table.num_cols);
    for (unsigned c = 0; c < table.num_cols; ++c) {
        const MdbColumn& col = Column(table, c);
        const auto found = extras.find(col.name);
        const ColumnExtras extra = found != extras.end() ? found->second : ColumnExtras{};
        // libmdb gives a Decimal's scale as its precision and the other way round.
        ColumnCoding column{col.col_type, (extra.flags & kCalculated) == kCalculated, col.col_prec, extra.flags,
                              false, nullptr};
        if (col.col_type == MDB_COMPLEX)
            ReadComplexColumn(extra.misc, column, complexValues);
        if (column.calculated) {
            const std::string result = ColumnProperty(*table.entry, col.name, "ResultType");
            if (!result.empty())
                column.type = std::atoi(result.c_str());
        }
        layout.columns.push_back(column);
        layout.places.push_back({col.is_fixed != 0, col.fixed_offset, col.col_size, col.var_col_num,
                                 static_cast<unsigned>(col.col_num)});
    }
    return layout;
}

void MdbReader::ReadComplexColumn(std::uint32_t complexId, ColumnCoding& column, bool withValues) {
    // MSysComplexColumns names the table that holds the complex column's values.
    const auto columns = std::find_if(catalog_.begin(), catalog_.end(), [](const MdbCatalogEntry& e) {
        return e.object_type == MDB_TABLE && std::strcmp(e.object_name, "MSysComplexColumns") == 0;
    });
    if (columns == catalog_.end())
        return;
    TableDefPtr complex = OpenTable(*columns);
    const int idColumn = ColumnNamed(*complex, "ComplexID"), flatColumn = ColumnNamed(*complex, "FlatTableID");
    if (idColumn < 0 || flatColumn < 0)
        return;
    std::vector<bool> wanted(complex->num_cols);
    wanted[static_cast<std::size_t>(idColumn)] = wanted[static_cast<std::size_t>(flatColumn)] = true;
    std::int64_t flatId = -1;
    Scan(*complex, LayoutOf(*complex), wanted, [&](const std::vector<MdbValue>& row) {
        const auto* id = std::get_if<std::int64_t>(&row[static_cast<std::size_t>(idColumn)]);
        const auto* flat = std::get_if<std::int64_t>(&row[static_cast<std::size_t>(flatColumn)]);
        if (id && flat && *id == static_cast<std::int64_t>(complexId))
            flatId = *flat;
    });
    const auto flatAt = std::find(ids_.begin(), ids_.end(), flatId);
    if (flatAt == ids_.end())
        return;
    TableDefPtr flat = OpenTable(catalog_[static_cast<std::size_t>(flatAt - ids_.begin())]);
    const Layout flatLayout = LayoutOf(*flat);
    int key = -1;
    for (std::size_t c = 0; c < flatLayout.columns.size(); ++c)
        if (flatLayout.columns[c].extraFlags & kComplexKey)
            key = static_cast<int>(c);
    const int fileName = ColumnNamed(*flat, "FileName"), value = ColumnNamed(*flat, "Value");
    const int shown = fileName >= 0 ? fileName : value;
    column.hidden = shown < 0; // the version history of an append-only memo
    column.type = shown < 0 ? MDB_COMPLEX : MDB_MEMO;
    if (!withValues || key < 0 || shown < 0)
        return;
    std::vector<bool> flatWanted(flat->num_cols);
    flatWanted[static_cast<std::size_t>(key)] = flatWanted[static_cast<std::size_t>(shown)] = true;
    auto texts = std::make_shared<std::map<std::int64_t, std::string>>();
    Scan(*flat, flatLayout, flatWanted, [&](const std::vector<MdbValue>& row) {
        const auto* owner = std::get_if<std::int64_t>(&row[static_cast<std::size_t>(key)]);
        const std::string text = ValueText(row[static_cast<std::size_t>(shown)]);
        if (!owner)
            return;
        std::string& joined = (*texts)[*owner];
        joined += (joined.empty() ? "" : "; ") + text;
    });
    column.complexText = std::move(texts);
}

std::string MdbReader::ColumnProperty(const MdbCatalogEntry& entry, const std::string& column, const char* key) {
    const auto at = std::find_if(catalog_.begin(), catalog_.end(),
                                 [&](const MdbCatalogEntry& e) { return &e == &entry; });
    if (at == catalog_.end())
        return {};
    const std::int64_t wantedId = ids_[static_cast<std::size_t>(at - catalog_.begin())];
    MdbCatalogEntry objects{};
    objects.mdb = mdb_.get();
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    std::strcpy(objects.object_name, "MSysObjects");
    TableDefPtr table = OpenTable(objects);
    const int id = ColumnNamed(*table, "Id"), properties = ColumnNamed(*table, "LvProp");
    if (id < 0 || properties < 0)
        return {};
    std::vector<bool> wanted(table->num_cols);
    wanted[static_cast<std::size_t>(id)] = wanted[static_cast<std::size_t>(properties)] = true;
    std::string bytes;
    Scan(*table, LayoutOf(*table), wanted, [&](const std::vector<MdbValue>& row) {
        const auto* rowId = std::get_if<std::int64_t>(&row[static_cast<std::size_t>(id)]);
        const auto* blob = std::get_if<Blob>(&row[static_cast<std::size_t>(properties)]);
        if (rowId && *rowId == wantedId && blob)
            bytes = blob->bytes;
    });
    if (bytes.empty())
        return {};
    PropsPtr lists(mdb_kkd_to_props(mdb_.get(), bytes.data(), bytes.size()));
    if (!lists)
        return {};
    for (unsigned i = 0; i < lists->len; ++i) {
        const auto* props = static_cast<const MdbProperties*>(g_ptr_array_index(lists.get(), i));
        if (props && props->name && SameName(props->name, column.c_str()) && props->hash)
            if (const auto* value = static_cast<const char*>(g_hash_table_lookup(props->hash, key)))
                return value;
    }
    return {};
}

MdbReader::RowsRead MdbReader::Scan(MdbTableDef& table, const Layout& layout, const std::vector<bool>& wanted,
                                    const std::function<void(const std::vector<MdbValue>&)>& row) {
    const std::uint32_t owner = static_cast<std::uint32_t>(table.entry->table_pg);
    const bool jet3 = pages_->Jet3();
    RowsRead read;
    std::vector<MdbValue> values(table.num_cols);
    std::vector<Cell> cells;
    std::vector<MdbField> fields(table.num_cols);
    std::set<std::uint32_t> seen;
    std::string page, moved;
    auto damaged = [&](std::uint32_t pageNumber, unsigned slot, const std::string& why) {
        ++read.damagedRows;
        std::fprintf(stderr, "Table %s: row %u of page %u is damaged (%s); it is left out\n", table.name, slot,
                     pageNumber, why.c_str());
    };
    for (gint32 next = mdb_map_find_next(mdb_.get(), table.usage_map, static_cast<unsigned>(table.map_sz), 0);
         next > 0; next = mdb_map_find_next(mdb_.get(), table.usage_map, static_cast<unsigned>(table.map_sz),
                                            static_cast<guint32>(next))) {
        const auto number = static_cast<std::uint32_t>(next);
        if (!seen.insert(number).second || !pages_->Read(number, page) || !IsDataPageOf(page, owner)) {
            ++read.strayPages;
            std::fprintf(stderr, "Table %s: page %u of its usage map holds no rows of it\n", table.name, number);
            continue;
        }
        // Where libmdb's row checks look; not a page libmdb read, so it must read its own anew.
        std::memcpy(mdb_->pg_buf, page.data(), page.size());
        mdb_->cur_pg = 0;
        const unsigned count = RowCount(page, jet3);
        for (unsigned slot = 0; slot < count; ++slot) {
            std::optional<RowSlot> at = RowSlotOf(page, slot, jet3);
            if (!at) {
                damaged(number, slot, "its place lies outside its page");
                continue;
            }
            if (at->deleted)
                continue;
            std::string_view bytes = std::string_view(page).substr(static_cast<std::size_t>(at->start),
                                                                   static_cast<std::size_t>(at->end - at->start));
            const std::string* holder = &page;
            if (at->overflow) { // the row's data moved to another page of the table
                std::optional<RowSlot> target;
                if (bytes.size() >= 4) {
                    const std::uint32_t pointer = Little32(bytes, 0);
                    if (pages_->Read(PointerPage(pointer), moved) && IsDataPageOf(moved, owner))
                        target = RowSlotOf(moved, PointerRow(pointer), jet3);
                }
                // The moved data's slot is marked as deleted, so its place is checked here.
                if (target && (target->start > target->end || target->end > static_cast<int>(moved.size())))
                    target.reset();
                if (!target) {
                    damaged(number, slot, "it points at no row of its table");
                    continue;
                }
                bytes = std::string_view(moved).substr(static_cast<std::size_t>(target->start),
                                                       static_cast<std::size_t>(target->end - target->start));
                holder = &moved;
            }
            // libmdb's own checks first: a row it cannot place is damaged, and its warning says so.
            if (holder != &page)
                std::memcpy(mdb_->pg_buf, moved.data(), moved.size());
            const int cracked = mdb_crack_row(&table, static_cast<int>(bytes.data() - holder->data()), bytes.size(),
                                              fields.data());
            if (holder != &page)
                std::memcpy(mdb_->pg_buf, page.data(), page.size());
            if (cracked < 0) {
                ++read.damagedRows;
                continue;
            }
            if (const std::string fault = LocateCells(bytes, layout.format, layout.places, cells); !fault.empty()) {
                damaged(number, slot, fault);
                continue;
            }
            std::string fault;
            for (std::size_t c = 0; c < values.size() && fault.empty(); ++c) {
                if (!wanted.empty() && !wanted[c]) {
                    values[c] = std::monostate{};
                    continue;
                }
                const Cell& cell = cells[c];
                const ColumnCoding& column = layout.columns[c];
                const std::string_view stored = bytes.substr(static_cast<std::size_t>(cell.start),
                                                             static_cast<std::size_t>(cell.length));
                std::optional<MdbValue> value = cells_->Decode(column, cell, stored, read.cutValues);
                if (!value)
                    fault = "column " + std::string(Column(table, static_cast<unsigned>(c)).name) +
                            " holds what no value of its type is";
                else
                    values[c] = std::move(*value);
            }
            if (!fault.empty()) {
                damaged(number, slot, fault);
                continue;
            }
            row(values);
            ++read.rows;
        }
    }
    return read;
}

std::vector<MdbTableInfo> MdbReader::ReadCatalog(bool withIndexes) {
    std::vector<MdbTableInfo> tables;
    for (MdbCatalogEntry& entry : catalog_) {
        if (entry.object_type != MDB_TABLE || entry.object_name[0] == '\0')
            continue;
        const bool system = IsSystemTable(entry);
        MdbTableInfo info{entry.object_name, 0, system || IsHidden(entry), system, {}, {}, {}};
        try {
            TableDefPtr table = OpenTable(entry);
            info.storedRows = table->num_rows;
            const Layout layout = LayoutOf(*table);
            for (unsigned c = 0; c < table->num_cols; ++c) {
                const MdbColumn& col = Column(*table, c);
                // A complex column's definition carries the flag of an AutoNumber too.
                const int type = layout.columns[c].type;
                if (!layout.columns[c].hidden)
                    info.columns.push_back({col.name, type, col.col_size, col.col_prec, col.col_scale,
                                            col.is_long_auto != 0 && type == MDB_LONGINT});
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

MdbCatalogEntry& MdbReader::TableEntry(const std::string& name) {
    const auto entry = std::find_if(catalog_.begin(), catalog_.end(), [&](const MdbCatalogEntry& e) {
        return e.object_type == MDB_TABLE && name == e.object_name;
    });
    if (entry == catalog_.end())
        throw MdbError("table " + name + " is not in the catalog");
    return *entry;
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
    Scan(*table, LayoutOf(*table), {}, [&](const std::vector<MdbValue>& values) {
        auto number = [&](int column) {
            const auto* n = std::get_if<std::int64_t>(&values[static_cast<std::size_t>(column)]);
            return n ? *n : std::int64_t{-1};
        };
        auto text = [&](int column) {
            const MdbValue& value = values[static_cast<std::size_t>(column)];
            if (const auto* s = std::get_if<std::string>(&value))
                return *s;
            if (const auto* b = std::get_if<Blob>(&value))
                return b->bytes;
            return std::string();
        };
        rows.push_back({number(objectId), static_cast<int>(number(attribute)), number(flag), text(order),
                        text(name1), text(name2), text(expression)});
    });
    return rows;
}

MdbReader::RowsRead MdbReader::ReadRows(const std::string& name,
                                        const std::function<void(const std::vector<MdbValue>&)>& row) {
    TableDefPtr table = OpenTable(TableEntry(name));
    const Layout layout = LayoutOf(*table, true);
    std::vector<bool> shown;
    for (const ColumnCoding& column : layout.columns)
        shown.push_back(!column.hidden);
    if (std::all_of(shown.begin(), shown.end(), [](bool s) { return s; }))
        return Scan(*table, layout, {}, row);
    std::vector<MdbValue> visible;
    return Scan(*table, layout, shown, [&](const std::vector<MdbValue>& values) {
        visible.clear();
        for (std::size_t c = 0; c < values.size(); ++c)
            if (shown[c])
                visible.push_back(values[c]);
        row(visible);
    });
}

} // namespace ts
