#include "QueryTreeFixture.h"

#include <QTreeWidgetItemIterator>

using namespace qmtest;

namespace vqtest {

const QString kUndefined = QStringLiteral("<FONT color=\"#FF0000\">(<B>undefined</B>)</FONT>");

QString Menu(const QString& code, const QString& text) {
    return QStringLiteral("<A HREF=\"%1\" CLASS=\"MENU\">%2</A>").arg(code, text);
}

QString Edit(const QString& code, const QString& text) {
    return QStringLiteral("<A HREF=\"%1\" CLASS=\"EDIT\">%2</A>").arg(code, text);
}

void QueryTree::SetUp() {
    database.SetOnRetrieveTablenameListEvent([this](ts::TStrings& list) {
        ++tableListReads;
        for (const char* name : {"ORDERS", "customers", "Products", "order details"})
            list.Add(QString::fromLatin1(name));
    });
    database.SetOnRetrieveFieldNameListEvent([this](const QString& table, ts::TStrings& list) {
        askedFieldTables << table;
        list.Add(QStringLiteral("CUSTOMER_ID"), ts::ftString);
        list.Add(QStringLiteral("address"), ts::ftString);
        list.Add(QStringLiteral("Company_Name"), ts::ftString);
    });
    vq.SetDatabase(&database);
    vq.SetAutoGrouping(false);
    Def().SetTitle(QStringLiteral("Orders <2>"));

    TatMetaSQL& m = Model();
    orders = &AddTable(m, "ORDERS", "ORDERS");
    customers = &AddTable(m, "CUSTOMERS", "C");
    orderDate = &AddField(m, "ORDER_DATE", "ORDERS", "ORDER_DATE", ts::ftDateTime);
    freight = &AddField(m, "FREIGHT", "ORDERS", "FREIGHT", ts::ftCurrency, agfSum);
    freight->SetDisplayLabel("Freight paid");
    orderCustomer = &AddField(m, "CUSTOMER_ID", "ORDERS", "CUSTOMER_ID");
    orderCustomer->SetActive(false);
    customerId = &AddField(m, "C_CUSTOMER_ID", "C", "CUSTOMER_ID");
    customerId->SetDisplayLabel("Customer id");
    company = &AddField(m, "COMPANY", "C", "COMPANY_NAME");
    company->SetDisplayLabel("Company");
    heavy = &m.SQLFields().Add();
    heavy->SetFieldAlias("HEAVY");
    heavy->SetExpressionType(etCustomExpr);
    heavy->SetFieldExpression("FREIGHT > 100");
    heavy->SetDisplayLabel("Heavy \"load\"");
    secret = &AddField(m, "SECRET", "ORDERS", "SECRET");
    secret->SetOptions(FieldOptionBit(foHiddenFromUser));
    join = &AddJoin(m, "ORDERS", "c", altLeftJoin, "C_CUSTOMER_ID", "CUSTOMER_ID");

    since = &AddCondition(m.Conditions(), ctValueCompare, "ORDER_DATE", ">=", "1997-01-01");
    otherId = &AddCondition(m.Conditions(), ctFieldCompare, "C_CUSTOMER_ID", "<>", "CUSTOMER_ID");
    otherId->SetNegate(true);
    named = &AddCondition(m.Conditions(), ctParamCompare, "COMPANY", "STARTS", "company");
    group = &AddGroup(m.Conditions(), lgOr);
    custom = &AddCustom(group->SubConditions(), "FREIGHT < 10 & x");
    custom->SetNegate(true);
    always = &AddCondition(group->SubConditions(), ctTrueExpr);
    never = &AddCondition(group->SubConditions(), ctFalseExpr);
    never->SetNegate(true);
    never->SetActive(false);
    m.UpdateParams();

    groupByDate = &m.GroupFields().Add();
    groupByDate->SetFieldAlias("ORDER_DATE");
    groupByGone = &m.GroupFields().Add();
    groupByGone->SetFieldAlias("GONE");
    groupByGone->SetActive(false);
    byFreight = &m.OrderFields().Add();
    byFreight->SetFieldAlias("FREIGHT");
    byFreight->SetSortType(ortDescending);

    TatParamDefs& params = Def().ParamDefs();
    const auto addParam = [&](TatParamType type, const QString& name, const QString& caption) {
        TatParamDef& p = params.Add();
        p.SetParamType(type);
        p.SetName(name);
        p.SetCaption(caption);
        return &p;
    };
    freeEdit = addParam(ptFreeEdit, "company", "Company <name>");
    distinct = addParam(ptDistinctList, "company", "Pick a company");
    queryList = addParam(ptQueryList, "company", "Listed companies");
    queryList->SetMetaSqlStr("SELECT COMPANY_NAME FROM CUSTOMERS WHERE COUNTRY = 'UK'");
    choose = addParam(ptChooseList, "", "Period");
    choose->ListItems()[0].ParamValues().Add().SetText("always=1");
    TatParamListItem& recent = choose->ListItems().Add();
    recent.SetText("Recent");
    recent.ParamValues().Add().SetText("from=1998-01-01");
    recent.ParamValues().Add().SetText("to=");
    choose->ListItems().Add();
    check = addParam(ptCheckList, "", "Kinds");
    check->SetActive(false);
    unknown = addParam(ptUnknown, "x", "Odd & old");

    vq.resize(600, 400);
    vq.CreateInnerParts();
}

QTreeWidgetItem* QueryTree::RowOf(const ts::TPersistent* obj) const {
    for (QTreeWidgetItemIterator it(vq.TreeView()); *it; ++it) {
        if (NodeObject(vq.Editor(), *it) == obj)
            return *it;
    }
    return nullptr;
}

QStringList QueryTree::Pick(const QString& href, QTreeWidgetItem* row) {
    QStringList values{QStringLiteral("left over")};
    bool doPopup = true;
    vq.FillLinkList(row, href, values, doPopup);
    EXPECT_EQ(doPopup, !values.isEmpty()) << href.toStdString();
    return values;
}

QStringList QueryTree::Pick(const QString& href, const ts::TPersistent* obj) {
    QTreeWidgetItem* row = RowOf(obj);
    EXPECT_NE(row, nullptr) << href.toStdString();
    return Pick(href, row);
}

} // namespace vqtest
