#pragma once

#include "EditorDialogTest.h"
#include "ModelBuilder.h"
#include "atMetaSqlDefs.h"

// A query whose parameter Cust is compared with the field labelled Customer and whose parameter
// Limit appears only in an expression; Status is compared with a value.
class ParamEditorTest : public EditorDialogTest {
protected:
    ParamEditorTest() {
        qmtest::AddTable(Query(), "Customers", "Customers");
        qmtest::AddTable(Query(), "Orders", "O");
        qmtest::AddField(Query(), "City", "Customers", "City").SetDisplayLabel("Town");
        qmtest::AddField(Query(), "CustNo", "O", "CustomerID").SetDisplayLabel("Customer");
        qmtest::AddField(Query(), "Qty", "O", "Quantity", ts::ftInteger);
        qmtest::AddCondition(Query().Conditions(), ctParamCompare, "CustNo", "=", "Cust");
        qmtest::AddCustom(Query().Conditions(), "O.Quantity < :Limit").SetText("Small orders");
        qmtest::AddCondition(Query().Conditions(), ctParamCompare, "Qty", ">", "status");
        Query().UpdateParams();
    }

    TatParamDefs& ParamDefs() { return Definition()->ParamDefs(); }
};
