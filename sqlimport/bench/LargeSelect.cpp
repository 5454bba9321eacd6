#include "LargeSelect.h"

#include <QStringList>

namespace ts {

QString LargeSelect(int fields, int conditions) {
    QStringList select;
    for (int i = 0; i < fields; ++i) {
        const QString field = QStringLiteral("t%1.customer_order_detail_field_%2").arg(i % 5).arg(i);
        select.append(i % 4 == 3 ? QStringLiteral("SUM(%1) AS total_%2").arg(field).arg(i)
                                 : field);
    }
    QString sql = QStringLiteral("SELECT DISTINCT ") + select.join(QStringLiteral(", ")) +
                  QStringLiteral("\r\nFROM [Big Table] t0");
    for (int t = 1; t < 5; ++t)
        sql += QStringLiteral("\r\n  LEFT JOIN table_%1 t%1 ON t%1.key_id = t%2.key_id")
                   .arg(t)
                   .arg(t - 1);
    QStringList where;
    for (int i = 0; i < conditions; ++i) {
        const QString field = QStringLiteral("t%1.customer_order_detail_field_%2").arg(i % 5).arg(i % fields);
        switch (i % 5) {
        case 0: where.append(QStringLiteral("%1 = %2").arg(field).arg(i)); break;
        case 1:
            where.append(QStringLiteral("%1 LIKE 'customer name number %2 of the list%'")
                             .arg(field)
                             .arg(i));
            break;
        case 2:
            where.append(QStringLiteral("(%1 >= :lowest_value_%2 OR %1 IS NULL)").arg(field).arg(i));
            break;
        case 3:
            where.append(QStringLiteral("%1 <> t0.customer_order_detail_field_%2").arg(field).arg(i));
            break;
        default:
            where.append(QStringLiteral("%1 IN ('first', 'second', 'third')").arg(field));
            break;
        }
    }
    sql += QStringLiteral("\r\nWHERE ") + where.join(QStringLiteral("\r\n  AND "));
    sql += QStringLiteral("\r\nGROUP BY t0.customer_order_detail_field_0, t1.customer_order_detail_field_1"
                          "\r\nORDER BY t0.customer_order_detail_field_0 DESC, t1.customer_order_detail_field_1");
    return sql;
}

QString NestedSelect(int depth) {
    return QStringLiteral("SELECT a FROM t WHERE ") + QString(depth, u'(') + QStringLiteral("a") +
           QStringLiteral(" + 1)").repeated(depth) + QStringLiteral(" = 5");
}

} // namespace ts
