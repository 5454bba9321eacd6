#pragma once

#include "connection/Connection.h"
#include "atDatabase.h"

#include <QPointer>

// Schema access over a connection. The connection is not owned; when it is destroyed the
// reference clears and the component behaves as without one.
class TatADODatabase : public TatDatabase {
    Q_OBJECT
public:
    explicit TatADODatabase(QObject* AOwner = nullptr);

    ts::Connection* Connection() const { return connection_; }
    void SetConnection(ts::Connection* value) { connection_ = value; }

    std::unique_ptr<ts::Query> OpenQuery(const QString& ASQL) override;
    void RetrieveTablenameList(ts::TStrings& AList) override;
    void RetrieveFieldNameList(const QString& ATableName, ts::TStrings& AList) override;
    QString GetDatasetSQL(QObject* ADataSet) override;
    void SetDatasetSQL(QObject* ADataSet, const QString& ASQL) override;

private:
    QPointer<ts::Connection> connection_;
};
