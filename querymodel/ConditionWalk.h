#pragma once

#include <functional>

class TatMetaSQL;
class TatSQLCondition;

// Visits every condition that is not a group: first each join's conditions, then the query's
// own, descending into groups, in collection order, active or not. Stops when `visit` returns
// true and returns that condition.
TatSQLCondition* ForEachCondition(const TatMetaSQL& query,
                                  const std::function<bool(TatSQLCondition&)>& visit);
