#pragma once

#include "atMetaSQL.h"

// The models of the statement generator's worked examples, shared by the generator and import
// tests.
namespace qmtest {

// Customers C left-joined to Orders O, a name filter, grouped by name, ordered by the sum.
void CustomersAndOrders(TatMetaSQL& q);
// Customers, Orders and Order Items joined left then inner, and Regions in no join.
void FourTables(TatMetaSQL& q);

} // namespace qmtest
