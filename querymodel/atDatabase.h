#pragma once

#include "connection/Query.h"
#include "StringList.h"

#include <QObject>
#include <functional>
#include <memory>

using TatRetrieveTablenameListEvent = std::function<void(ts::TStrings& AList)>;
using TatRetrieveFieldNameListEvent = std::function<void(const QString& ATableName, ts::TStrings& AList)>;

// Schema access for the query builder: table names, a table's fields with their types, lookup
// rows, and putting SQL into a dataset. The base knows no database: its lists come from the
// events alone.
class TatDatabase : public QObject {
    Q_OBJECT
public:
    explicit TatDatabase(QObject* AOwner = nullptr);

    const TatRetrieveTablenameListEvent& OnRetrieveTablenameListEvent() const { return onTablenames_; }
    void SetOnRetrieveTablenameListEvent(TatRetrieveTablenameListEvent handler) { onTablenames_ = std::move(handler); }
    const TatRetrieveFieldNameListEvent& OnRetrieveFieldNameListEvent() const { return onFieldNames_; }
    void SetOnRetrieveFieldNameListEvent(TatRetrieveFieldNameListEvent handler) { onFieldNames_ = std::move(handler); }

    // An open dataset on ASQL that the caller owns; none on the base.
    virtual std::unique_ptr<ts::Query> OpenQuery(const QString& ASQL);
    virtual void RetrieveTablenameList(ts::TStrings& AList);
    virtual void RetrieveFieldNameList(const QString& ATableName, ts::TStrings& AList);
    virtual QString GetDatasetSQL(QObject* ADataSet);
    virtual void SetDatasetSQL(QObject* ADataSet, const QString& ASQL);

    // Appends one entry per row of ASQL: with a numeric first column (ftInteger, ftFloat,
    // ftAutoInc) the second column's text tagged with the key rounded half to even, otherwise
    // the first column's text tagged with the row number from 1.
    void RetrieveValueList(const QString& ASQL, ts::TStrings& AList);
    // Appends the first column's text of each row of ASQL tagged with the row number from 1,
    // whatever its type: the values themselves, as a list of distinct values offers them; a
    // float in the fewest digits that read back as the same number.
    void RetrieveTextList(const QString& ASQL, ts::TStrings& AList);

private:
    void RetrieveList(const QString& ASQL, ts::TStrings& AList, bool asKeys);

    TatRetrieveTablenameListEvent onTablenames_;
    TatRetrieveFieldNameListEvent onFieldNames_;
};

// Puts ASQL into ADataSet through ADatabase when that is a TatDatabase; otherwise does nothing.
void ApplyDatasetSQL(QObject* ADataSet, QObject* ADatabase, const QString& ASQL);
