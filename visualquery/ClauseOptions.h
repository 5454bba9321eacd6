#pragma once

#include <QStringList>

// What a section of the query tree shows and allows.
enum TClauseOption { coVisible, coEditable, coCheckBoxes, coChangePosition, coInsertCustom, coShortText };
using TClauseOptions = unsigned; // bit n is TClauseOption n

constexpr TClauseOptions ClauseBit(TClauseOption o) { return 1u << o; }
constexpr bool HasOption(TClauseOptions set, TClauseOption o) { return (set & ClauseBit(o)) != 0; }
// Every option but coShortText.
constexpr TClauseOptions kDefaultClauseOptions = 31;

// The sections of the query tree, in their order.
enum TQuerySection {
    qsSourceTables, qsDataFields, qsFilterConditions, qsGroupingFields, qsOrderingFields,
    qsParameterEditors
};
constexpr int kQuerySectionCount = 6;

namespace ts::enumnames {
const QStringList& ClauseOption();
} // namespace ts::enumnames
