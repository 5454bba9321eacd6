#include "core/SavedQuery.h"

#include "SqlQuoting.h"

#include <QStringList>

namespace ts {

QString SavedQueryKindName(SavedQueryKind kind) {
    switch (kind) {
    case SavedQueryKind::Select: return QStringLiteral("Select");
    case SavedQueryKind::MakeTable: return QStringLiteral("Make Table");
    case SavedQueryKind::Append: return QStringLiteral("Append");
    case SavedQueryKind::Update: return QStringLiteral("Update");
    case SavedQueryKind::Delete: return QStringLiteral("Delete");
    case SavedQueryKind::Crosstab: return QStringLiteral("Crosstab");
    case SavedQueryKind::DataDefinition: return QStringLiteral("Data Definition");
    case SavedQueryKind::PassThrough: return QStringLiteral("Pass-Through");
    case SavedQueryKind::Union: return QStringLiteral("Union");
    }
    return {};
}

QString ParameterReference(const QString& name) {
    QStringList parts;
    for (const QString& part : name.split(u'!'))
        parts << QuoteAccessName(part);
    return parts.join(u'!');
}

bool ReturnsRows(SavedQueryKind kind) {
    return kind == SavedQueryKind::Select || kind == SavedQueryKind::Crosstab || kind == SavedQueryKind::Union;
}

} // namespace ts
