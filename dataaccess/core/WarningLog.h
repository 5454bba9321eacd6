#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace ts {

// The warnings of one connection, oldest first. The reader passes on libmdb's own lines, which a
// damaged file can make by the million: the first kReaderLinesKept are kept and the rest only
// counted, in one line "… and N more warnings" where they began. The engine's own messages
// (a table that could not be read, rows lost) are few and always kept.
class WarningLog {
public:
    static constexpr qsizetype kReaderLinesKept = 100;

    void AddReaderLine(const QString& line);
    void AddReaderLinesDropped(qint64 count); // lines past the kept ones, counted only
    bool KeepsReaderLines() const { return readerLines_ < kReaderLinesKept; }
    void Add(const QString& message);
    // Adds `other`'s warnings after these, under the same bound.
    void Append(const WarningLog& other);

    QStringList Lines() const;
    bool IsEmpty() const { return entries_.isEmpty(); }

    // The log as bytes that give it back whole, counts and places of dropped lines included.
    QByteArray Serialized() const;
    // Empty when `bytes` are not a serialized log.
    static WarningLog FromSerialized(const QByteArray& bytes);

private:
    enum Kind { Reader, Own, Dropped };
    struct Entry {
        Kind kind;
        QString text; // empty for Dropped
    };
    QList<Entry> entries_;
    qsizetype readerLines_ = 0;
    qsizetype droppedAt_ = -1; // the index of the Dropped entry
    qint64 dropped_ = 0;
};

} // namespace ts
