#include "UniqueFieldAlias.h"

#include "SqlFields.h"

QString UniqueFieldAlias(const TatSQLFields& fields, const TatSqlField& field,
                         const QString& wanted) {
    QString candidate = wanted;
    for (int k = 1;; ++k) {
        const TatSqlField* found = fields.FindField(candidate);
        if (!found || found == &field)
            return candidate;
        candidate = wanted + QString::number(k);
    }
}
