#pragma once

#include "Collection.h"

class TatMetaSQL;
class TatSQLJoin;

// A source table of the query, referred to by its alias.
class TatSqlTable : public ts::TCollectionItem {
public:
    explicit TatSqlTable(ts::TCollectionBase* collection) : TCollectionItem(collection) {}
    QString ClassName() const override { return QStringLiteral("TatSqlTable"); }
    QString DisplayName() const override;
    void Assign(const ts::TPersistent& source) override;

    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& name) { tableName_ = name; }
    // The stored alias when it has a non-blank character, else the table name.
    QString TableAlias() const;
    const QString& StoredTableAlias() const { return tableAlias_; }
    void SetTableAlias(const QString& alias) { tableAlias_ = alias; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    void MakeUniqueAlias(const QString& name);
    // A unique alias from `name`, carried over to the joins and data fields that used the old one.
    void RenameAlias(const QString& name);

    TatMetaSQL* MetaSQL() const;
    // The first join of the query that has this table as its foreign table, or none.
    TatSQLJoin* LinkingJoin() const;

private:
    QString tableName_;
    QString tableAlias_;
    bool active_ = true;
};

class TatSQLTables : public ts::TOwnedCollection<TatSqlTable> {
public:
    explicit TatSQLTables(TatMetaSQL* owner = nullptr) : owner_(owner) {}
    ~TatSQLTables() override { Clear(); }
    QString ClassName() const override { return QStringLiteral("TatSQLTables"); }

    TatMetaSQL* MetaSQL() const { return owner_; }
    // The last table whose alias (as read) equals `alias`, ignoring case.
    TatSqlTable* FindByAlias(const QString& alias) const;

protected:
    // A leaving table takes with it the joins that have it (or nothing) as foreign table.
    void ItemLeaving(ts::TCollectionItem& item) override;

private:
    TatMetaSQL* owner_;
};
