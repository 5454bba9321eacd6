#pragma once

#include "ModelBuilder.h"
#include "QueryTreeNodes.h"
#include "ScriptedInteraction.h"
#include "atDatabase.h"
#include "atParamTreeView.h"
#include "atVisualQuery.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace vqtest {

// Link markup as the tree's sentences write it.
QString Menu(const QString& code, const QString& text);
QString Edit(const QString& code, const QString& text);
extern const QString kUndefined;

// A visual query with its inner parts over a database that lists four tables, and an orders
// query with a linked table, every kind of data field, condition, grouping and ordering item
// and parameter editor.
class QueryTree : public testing::Test {
protected:
    void SetUp() override;

    TatMetaSQL& Model() { return *vq.CurrentMetaSqlDef()->MetaSql(); }
    TatMetaSqlDef& Def() { return *vq.CurrentMetaSqlDef(); }
    // The first row that carries `obj`.
    QTreeWidgetItem* RowOf(const ts::TPersistent* obj) const;
    QStringList Pick(const QString& href, const ts::TPersistent* obj);
    QStringList Pick(const QString& href, QTreeWidgetItem* row);

    // Messages and dialogs of the tree's handlers are answered here.
    ts::ScriptedInteraction script;
    TatDatabase database;
    QStringList askedFieldTables;
    int tableListReads = 0;
    TatVisualQuery vq;

    TatSqlTable* orders = nullptr;
    TatSqlTable* customers = nullptr;
    TatSQLJoin* join = nullptr;
    TatSqlField* orderDate = nullptr;
    TatSqlField* freight = nullptr;
    TatSqlField* orderCustomer = nullptr;
    TatSqlField* customerId = nullptr;
    TatSqlField* company = nullptr;
    TatSqlField* heavy = nullptr;
    TatSqlField* secret = nullptr;
    TatSQLCondition* since = nullptr;    // When ORDER_DATE greater or equal value "1997-01-01"
    TatSQLCondition* otherId = nullptr;  // And not Customer id different field CUSTOMER_ID
    TatSQLCondition* named = nullptr;    // And Company starting with parameter:company
    TatSQLCondition* group = nullptr;    // And ... (Or group)
    TatSQLCondition* custom = nullptr;   // When not  "FREIGHT < 10 & x"
    TatSQLCondition* always = nullptr;   // Or  True
    TatSQLCondition* never = nullptr;    // Or not  False
    TatSQLGroupField* groupByDate = nullptr;
    TatSQLGroupField* groupByGone = nullptr;
    TatSQLOrderField* byFreight = nullptr;
    TatParamDef* freeEdit = nullptr;
    TatParamDef* distinct = nullptr;
    TatParamDef* queryList = nullptr;
    TatParamDef* choose = nullptr;
    TatParamDef* check = nullptr;
    TatParamDef* unknown = nullptr;
};

} // namespace vqtest
