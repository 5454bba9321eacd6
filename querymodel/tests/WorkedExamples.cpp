#include "WorkedExamples.h"

#include "ModelBuilder.h"

namespace qmtest {
namespace {

void InactiveField(TatMetaSQL& q, const char* alias, const char* table, const char* column) {
    AddField(q, alias, table, column, ts::ftInteger).SetActive(false);
}

} // namespace

void CustomersAndOrders(TatMetaSQL& q) {
    AddTable(q, "Customers", "C");
    AddTable(q, "Orders", "O");
    AddField(q, "Name", "C", "Name");
    AddField(q, "Total", "O", "Amount", ts::ftFloat, agfSum);
    InactiveField(q, "CustID", "C", "ID");
    InactiveField(q, "OCust", "O", "CustomerID");
    AddJoin(q, "C", "O", altLeftJoin, "CustID", "OCust");
    AddCondition(q.Conditions(), ctValueCompare, "Name", "STARTS WITH", "Sm");
    q.GroupFields().Add().SetFieldAlias("Name");
    TatSQLOrderField& o = q.OrderFields().Add();
    o.SetFieldAlias("Total");
    o.SetSortType(ortDescending);
}

void FourTables(TatMetaSQL& q) {
    AddTable(q, "Customers", "C");
    AddTable(q, "Orders", "O");
    AddTable(q, "Order Items", "I");
    AddTable(q, "Regions", "R");
    AddField(q, "Name", "C", "Name");
    AddField(q, "Qty", "I", "Qty", ts::ftInteger);
    InactiveField(q, "CustID", "C", "ID");
    InactiveField(q, "OCust", "O", "CustomerID");
    InactiveField(q, "OID", "O", "ID");
    InactiveField(q, "IOrder", "I", "OrderID");
    AddJoin(q, "C", "O", altLeftJoin, "CustID", "OCust");
    AddJoin(q, "O", "I", altInnerJoin, "OID", "IOrder");
}

} // namespace qmtest
