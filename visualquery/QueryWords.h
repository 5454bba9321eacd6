#pragma once

#include "QueryEnums.h"
#include "atParamDefs.h"

#include <QStringList>

// The words of the query tree's sentences and pick lists; the change handlers read the same
// words back, so both sides take them from here.
namespace querywords {

// "When", "And" or "Or", with " not" when negated.
QString Connector(bool first, TatLogicalOper oper, bool negate);
QString JoinWord(TatSQLJoinType type);          // "with", "after", "before"
QString GroupFunctionWord(TatSQLGroupFunction f); // "Bring", "Count", "Sum of", ...
QString SortWord(TatSortType type);             // "ascending", "descending"
QString ParamKindWord(TatParamType type);       // "free typing", ...; empty for ptUnknown
// The comparison word of a condition's operator; empty for an operator without one.
QString ComparisonWord(const QString& oper);

// Pick lists.
const QStringList& FirstConnectors();
const QStringList& LaterConnectors();
const QStringList& ComparisonWords();
const QStringList& JoinChoices();
const QStringList& GroupFunctionChoices();
const QStringList& SortChoices();
const QStringList& ParamKindChoices();
const QStringList& CompareKindChoices();
const QStringList& LogicalChoices();
const QStringList& NewTableChoices();
const QStringList& NewFieldChoices();
const QStringList& NewConditionChoices();

} // namespace querywords
