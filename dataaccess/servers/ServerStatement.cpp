#include "servers/ServerStatement.h"

#include "Exception.h"

namespace ts {

QByteArray ServerStatement(const QString& sql) {
    QString text = sql.trimmed();
    while (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    if (text.isEmpty())
        throw EDatabaseError(QStringLiteral("The SQL statement is empty."));
    return text.toUtf8();
}

} // namespace ts
