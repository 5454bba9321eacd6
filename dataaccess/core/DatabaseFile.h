#pragma once

#include <QString>

namespace ts {

enum class DatabaseFileKind { Jet3, Jet4, Ace, Sqlite };

// The kind of database in `path`, told by the file's signature. Throws EDatabaseError naming the
// file when it is missing, unreadable or of no known kind.
DatabaseFileKind DetectDatabaseFile(const QString& path);

} // namespace ts
