#include "access/SavedQueryDecoder.h"

#include "access/AccessCatalog.h"
#include "Exception.h"

#include <QHash>

namespace ts {

// "Q\t<id>\t<name>\t<flags>" per query, "S\t<object id>\t<attribute>\t<flag>\t<order>\t<name1>\t
// <name2>\t<expression>" per row of a definition.
QList<SavedQuery> ParseSavedQueries(const QByteArray& loaderOutput) {
    struct Object {
        QString name;
        qint64 flags = 0;
    };
    QList<std::pair<qint64, Object>> objects;
    QHash<qint64, QList<SavedQueryRow>> rows;
    for (const QStringList& parts : AnswerLines(loaderOutput)) {
        if (parts[0] == u"Q" && parts.size() == 4) {
            objects.append({parts[1].toLongLong(), {parts[2], parts[3].toLongLong()}});
        } else if (parts[0] == u"S" && parts.size() == 8) {
            rows[parts[1].toLongLong()].append({parts[2].toInt(), parts[3].toLongLong(),
                                                QByteArray::fromHex(parts[4].toLatin1()), parts[5], parts[6], parts[7]});
        } else {
            throw EDatabaseError(QStringLiteral("the reader's answer does not have the form it should"));
        }
    }
    QList<SavedQuery> queries;
    for (const auto& [id, object] : objects)
        queries.append(DecodeSavedQuery(object.name, object.flags, rows.value(id)));
    return queries;
}

} // namespace ts
