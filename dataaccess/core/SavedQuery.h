#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ts {

// One row of a saved query's definition as the file stores it: a part of the statement.
struct SavedQueryRow {
    int attribute = 0;
    qint64 flag = 0;
    QByteArray order; // the row's place among the rows of its attribute
    QString name1;
    QString name2;
    QString expression;
};

enum class SavedQueryKind { Select, MakeTable, Append, Update, Delete, Crosstab, DataDefinition, PassThrough, Union };

struct SavedQueryParameter {
    QString name; // its parts without brackets, joined by "!": "Beginning Date", "Forms!Dialog!From"
    QString type; // as PARAMETERS declares it: "DateTime", "Text", ...
};

// A saved query read into Access SQL.
struct SavedQuery {
    QString name;
    SavedQueryKind kind = SavedQueryKind::Select;
    bool hidden = false; // a query of a form or report ("~sq_...")
    QList<SavedQueryParameter> parameters;
    QString sql;   // the whole statement, PARAMETERS first; empty when it could not be read
    QString error; // why the definition could not be read; empty when it was
    // For a crosstab: the parts it is run from.
    struct Crosstab {
        QString value;            // the TRANSFORM expression
        QString columns;          // the PIVOT expression
        QStringList fixedColumns; // the values of its In (...) list, when it has one
        QString rowHeadings;      // the SELECT list
        QString from;             // FROM ... WHERE ...
        QString tail;             // GROUP BY ... HAVING ... ORDER BY ...
    } crosstab;
    QString body; // the statement without PARAMETERS
};

// "Select", "Crosstab", "Union", "Make Table", "Append", "Update", "Delete", "Data Definition",
// "Pass-Through".
QString SavedQueryKindName(SavedQueryKind kind);
// A parameter's name as SQL refers to it: "[Beginning Date]", "[Forms]![Dialog]![From]".
QString ParameterReference(const QString& name);
// Whether the query returns rows (select, crosstab, union); the others are never run here.
bool ReturnsRows(SavedQueryKind kind);

} // namespace ts
