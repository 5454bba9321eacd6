#include "atMetaSQL.h"

#include "TextCompare.h"

namespace {

bool HasNonBlank(const QString& s) { return !s.trimmed().isEmpty(); }

// "CUSTOMER.DB" and "parts.dbf" give the part before the dot, "dbo.Orders" the part after
// the last dot.
QString AliasBase(const QString& name) {
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return name;
    if (ts::SameText(QStringView(name).mid(dot + 1, 2), u"db"))
        return name.left(dot);
    return name.mid(name.lastIndexOf(u'.') + 1);
}

} // namespace

QString TatSqlTable::DisplayName() const {
    return HasNonBlank(tableName_) ? tableName_ : ClassName();
}

QString TatSqlTable::TableAlias() const {
    return HasNonBlank(tableAlias_) ? tableAlias_ : tableName_;
}

TatMetaSQL* TatSqlTable::MetaSQL() const {
    const auto* c = static_cast<TatSQLTables*>(Collection());
    return c ? c->MetaSQL() : nullptr;
}

TatSQLJoin* TatSqlTable::LinkingJoin() const {
    const TatMetaSQL* query = MetaSQL();
    if (!query)
        return nullptr;
    const QString alias = TableAlias();
    for (TatSQLJoin& join : query->TableJoins()) {
        if (ts::SameText(join.ForeignTableAlias(), alias))
            return &join;
    }
    return nullptr;
}

void TatSqlTable::Assign(const ts::TPersistent& source) {
    const auto* other = &AssignSource<TatSqlTable>(source);
    tableName_ = other->tableName_;
    tableAlias_ = other->tableAlias_;
    active_ = other->active_;
}

void TatSqlTable::MakeUniqueAlias(const QString& name) {
    const QString base = AliasBase(name);
    const auto* tables = static_cast<TatSQLTables*>(Collection());
    if (!tables) {
        tableAlias_ = base;
        return;
    }
    QString candidate = base;
    for (int k = 1;; ++k) {
        const TatSqlTable* found = tables->FindByAlias(candidate);
        if (!found || found == this)
            break;
        candidate = base + QString::number(k);
    }
    tableAlias_ = candidate;
}

void TatSqlTable::RenameAlias(const QString& name) {
    const QString oldAlias = tableAlias_;
    MakeUniqueAlias(name);
    const QString newAlias = tableAlias_;
    TatMetaSQL* query = MetaSQL();
    if (!query)
        return;
    for (TatSQLJoin& j : query->TableJoins()) {
        if (ts::SameText(j.ForeignTableAlias(), oldAlias))
            j.SetForeignTableAlias(newAlias);
    }
    if (!oldAlias.isEmpty()) {
        for (TatSQLJoin& j : query->TableJoins()) {
            if (ts::SameText(j.PrimaryTableAlias(), oldAlias))
                j.SetPrimaryTableAlias(newAlias);
        }
    }
    for (TatSqlField& f : query->SQLFields()) {
        if (f.ExpressionType() == etStandard && ts::SameText(f.TableAlias(), oldAlias))
            f.SetTableAlias(newAlias);
    }
}

TatSqlTable* TatSQLTables::FindByAlias(const QString& alias) const {
    for (int i = Count() - 1; i >= 0; --i) {
        if (ts::SameText(Items(i)->TableAlias(), alias))
            return Items(i);
    }
    return nullptr;
}

void TatSQLTables::ItemLeaving(ts::TCollectionItem& item) {
    if (!owner_)
        return;
    const QString alias = static_cast<TatSqlTable&>(item).TableAlias();
    TatSQLJoins& joins = owner_->TableJoins();
    for (int i = joins.Count() - 1; i >= 0; --i) {
        const QString& foreign = joins[i].ForeignTableAlias();
        if (foreign.isEmpty() || ts::SameText(foreign, alias))
            joins.Delete(i);
    }
}
