#pragma once

#include "Collection.h"

#include <QHash>
#include <memory>
#include "FieldType.h"
#include "QueryEnums.h"

class TatMetaSQL;
class TatSqlField;
class TatSqlTable;

// Common base of data, group and order fields: a name within the query and a switch.
class TatSqlBaseField : public ts::TCollectionItem {
public:
    explicit TatSqlBaseField(ts::TCollectionBase* collection) : TCollectionItem(collection) {}
    QString DisplayName() const override;
    void Assign(const ts::TPersistent& source) override;

    const QString& FieldAlias() const { return fieldAlias_; }
    void SetFieldAlias(const QString& alias) { fieldAlias_ = alias; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    TatMetaSQL* MetaSQL() const;

private:
    QString fieldAlias_;
    bool active_ = true;
};

class TatSQLBaseFields : public ts::TCollectionBase {
public:
    explicit TatSQLBaseFields(TatMetaSQL* owner = nullptr) : owner_(owner) {}
    TatMetaSQL* MetaSQL() const { return owner_; }
    TatSqlBaseField* BaseField(int index) const;

    // The first item aliased `text`, else the first whose data field is named `text` and has no
    // group function; ignoring case.
    TatSqlBaseField* FindField(const QString& text) const;

    // While one lives, FindField answers from an index made once instead of a scan: for work that
    // reads the query many times without changing it, such as writing its SQL.
    class LookupScope {
    public:
        explicit LookupScope(const TatSQLBaseFields& fields);
        ~LookupScope();
        LookupScope(const LookupScope&) = delete;
        LookupScope& operator=(const LookupScope&) = delete;

    private:
        const TatSQLBaseFields& fields_;
    };

protected:
    virtual const TatSqlField* DataFieldOf(const TatSqlBaseField& item) const = 0;

private:
    struct Index {
        QHash<QString, TatSqlBaseField*> byAlias; // keys folded as FindField compares
        QHash<QString, TatSqlBaseField*> byName;
    };
    TatSqlBaseField* Scan(const QString& text) const;

    TatMetaSQL* owner_;
    mutable std::unique_ptr<Index> index_;
    mutable int scopes_ = 0;
};

// A data field: one entry of the select list.
class TatSqlField : public TatSqlBaseField {
public:
    explicit TatSqlField(ts::TCollectionBase* collection) : TatSqlBaseField(collection) {}
    QString ClassName() const override { return QStringLiteral("TatSqlField"); }
    QString DisplayName() const override;
    void Assign(const ts::TPersistent& source) override;

    TatSQLFieldExprType ExpressionType() const { return expressionType_; }
    // Seeds the custom text with the current expression (without the query's handler).
    void SetExpressionType(TatSQLFieldExprType type);
    ts::TFieldType DataType() const { return dataType_; }
    void SetDataType(ts::TFieldType type) { dataType_ = type; }
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name) { fieldName_ = name; }
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? FieldAlias() : displayLabel_; }
    const QString& OwnDisplayLabel() const { return displayLabel_; }
    void SetDisplayLabel(const QString& label);
    // The stored alias, else the alias of the query's only table, else empty.
    QString TableAlias() const;
    const QString& StoredTableAlias() const { return tableAlias_; }
    void SetTableAlias(const QString& alias) { tableAlias_ = alias; }
    TatSQLGroupFunction GroupFunction() const { return groupFunction_; }
    void SetGroupFunction(TatSQLGroupFunction f) { groupFunction_ = f; }
    // The SQL expression, after the query's OnGetFieldExpression handler.
    QString FieldExpression() const;
    void SetFieldExpression(const QString& text);
    const QString& CustomExpression() const { return customExpression_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    TatSQLFieldOptions Options() const { return options_; }
    void SetOptions(TatSQLFieldOptions options) { options_ = options; }

    // 1-based line in the select list of the last generated statement; 0 when not in it.
    int SelectPosition() const { return selectPosition_; }
    void SetSelectPosition(int position) { selectPosition_ = position; }

    TatSqlTable* SourceTable() const;
    bool IsUsable() const;
    void SetUniqueFieldAlias(const QString& alias);
    void RenameFieldAlias(const QString& alias);

private:
    QString ExpressionWithoutHandler() const;

    TatSQLFieldExprType expressionType_ = etStandard;
    ts::TFieldType dataType_ = ts::ftUnknown;
    QString fieldName_;
    QString displayLabel_;
    QString tableAlias_;
    TatSQLGroupFunction groupFunction_ = agfNone;
    QString customExpression_;
    bool visible_ = true;
    TatSQLFieldOptions options_ = FieldOptionBit(foCanOrderBy) | FieldOptionBit(foCanUseInCondition);
    int selectPosition_ = 0;
};

class TatSQLFields : public ts::TOwnedCollection<TatSqlField, TatSQLBaseFields> {
public:
    using TOwnedCollection::TOwnedCollection;
    QString ClassName() const override { return QStringLiteral("TatSQLFields"); }

    TatSqlField* FindField(const QString& text) const;
    // The last data field whose display label equals `text`, ignoring case.
    TatSqlField* FindByDisplayLabel(const QString& text) const;

    bool QualifiedFieldAliases() const { return qualifiedFieldAliases_; }
    void SetQualifiedFieldAliases(bool on) { qualifiedFieldAliases_ = on; }
    const QString& FieldAliasSeparator() const { return fieldAliasSeparator_; }
    void SetFieldAliasSeparator(const QString& s) { fieldAliasSeparator_ = s; }

protected:
    const TatSqlField* DataFieldOf(const TatSqlBaseField& item) const override;

private:
    bool qualifiedFieldAliases_ = false;
    QString fieldAliasSeparator_ = QStringLiteral("_");
};

// Group and order fields name a data field by its alias.
class TatSQLGroupField : public TatSqlBaseField {
public:
    using TatSqlBaseField::TatSqlBaseField;
    QString ClassName() const override { return QStringLiteral("TatSQLGroupField"); }
};

class TatSQLOrderField : public TatSqlBaseField {
public:
    using TatSqlBaseField::TatSqlBaseField;
    QString ClassName() const override { return QStringLiteral("TatSQLOrderField"); }
    void Assign(const ts::TPersistent& source) override;

    TatSortType SortType() const { return sortType_; }
    void SetSortType(TatSortType t) { sortType_ = t; }

private:
    TatSortType sortType_ = ortAscending;
};

// Shared by the group and order collections: their data field is found among the query's.
class TatSQLReferringFields : public TatSQLBaseFields {
public:
    using TatSQLBaseFields::TatSQLBaseFields;

protected:
    const TatSqlField* DataFieldOf(const TatSqlBaseField& item) const override;
};

class TatSQLGroupFields : public ts::TOwnedCollection<TatSQLGroupField, TatSQLReferringFields> {
public:
    using TOwnedCollection::TOwnedCollection;
    QString ClassName() const override { return QStringLiteral("TatSQLGroupFields"); }
};

class TatSQLOrderFields : public ts::TOwnedCollection<TatSQLOrderField, TatSQLReferringFields> {
public:
    using TOwnedCollection::TOwnedCollection;
    QString ClassName() const override { return QStringLiteral("TatSQLOrderFields"); }
};
