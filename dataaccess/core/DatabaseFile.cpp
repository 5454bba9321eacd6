#include "core/DatabaseFile.h"

#include "Exception.h"

#include <QFile>
#include <QFileInfo>

namespace ts {

DatabaseFileKind DetectDatabaseFile(const QString& path) {
    if (path.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No database file name was given."));
    const QFileInfo info(path);
    if (!info.exists())
        throw EDatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));
    if (info.isDir())
        throw EDatabaseError(QStringLiteral("'%1' is a folder, not a database file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("The file '%1' could not be opened: %2.")
                                 .arg(path, file.errorString()));
    const QByteArray head = file.read(32);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return DatabaseFileKind::Sqlite;
    if (head.size() >= 0x15 && head.mid(0, 4) == QByteArray("\x00\x01\x00\x00", 4)) {
        const QByteArray name = head.mid(4, 15);
        if (name == "Standard Jet DB")
            return head[0x14] == 0 ? DatabaseFileKind::Jet3 : DatabaseFileKind::Jet4;
        if (name == "Standard ACE DB")
            return DatabaseFileKind::Ace;
    }
    throw EDatabaseError(
        QStringLiteral("'%1' is not a database file: it is neither an Access nor a SQLite database.")
            .arg(path));
}

} // namespace ts
