#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ts {

// A column of a prepared statement: the name SQLite gives it and the table it comes from (empty
// for an expression).
struct ResultColumn {
    QString name;
    QString table;
};

// The names Access gives the columns of a SELECT in Access SQL: an alias as written; a column by
// its name, qualified by the table as the statement names it ("e1.a") where columns share a
// name; an expression without an alias Expr1000, Expr1001, ...; whatever still clashes numbered
// after its name with a number no other column's name has. `columnCount(sql)` is the number of
// columns another statement gives (for what "q.*" stands for). Without a SELECT list it can
// follow, SQLite's names, told apart the same way.
QStringList AccessColumnNames(const QString& accessSql, const QList<ResultColumn>& columns,
                              const std::function<int(const QString& sql)>& columnCount);

} // namespace ts
