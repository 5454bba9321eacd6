#pragma once

#include "core/SavedQuery.h"

#include <QHash>
#include <QVariant>

namespace ts {

// Parameter values by name in lower case, as typed.
using ParameterValues = QHash<QString, QString>;

// The parameters of the saved queries `sql` names, and of those they name in turn, each once,
// in the order they are met.
QList<SavedQueryParameter> ParametersNeeded(const QString& sql, const QList<SavedQuery>& queries);

// `sql` with each reference to a declared parameter of `query` replaced by its value as a literal
// of the declared type; a parameter without a value becomes Null when `nullForMissing`, else
// throws EDatabaseError naming it.
QString WithParameterValues(const QString& sql, const SavedQuery& query, const ParameterValues& values,
                            bool nullForMissing);

// The values of a crosstab's In (...) list.
QVariantList FixedColumnValues(const QStringList& items);
// The statement that lists a crosstab's column values, in Access's text order.
QString CrosstabColumnValuesSql(const SavedQuery::Crosstab& crosstab);
// The SELECT that runs a crosstab with one column per value in `columns` (literals as the In
// list gives them, or values its column values statement returned). Throws EDatabaseError when
// the value expression is not an aggregate over one expression.
QString CrosstabSelectSql(const QString& name, const SavedQuery::Crosstab& crosstab, const QVariantList& columns);

} // namespace ts
