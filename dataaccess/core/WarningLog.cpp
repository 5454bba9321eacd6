#include "core/WarningLog.h"

#include <QDataStream>
#include <QIODevice>

namespace ts {

void WarningLog::AddReaderLine(const QString& line) {
    if (!KeepsReaderLines()) {
        AddReaderLinesDropped(1);
        return;
    }
    entries_.append(Entry{Reader, line});
    ++readerLines_;
}

void WarningLog::AddReaderLinesDropped(qint64 count) {
    if (count <= 0)
        return;
    if (droppedAt_ < 0) {
        droppedAt_ = entries_.size();
        entries_.append(Entry{Dropped, QString()});
    }
    dropped_ += count;
}

void WarningLog::Add(const QString& message) {
    entries_.append(Entry{Own, message});
}

void WarningLog::Append(const WarningLog& other) {
    for (const Entry& entry : other.entries_) {
        switch (entry.kind) {
        case Reader:
            AddReaderLine(entry.text);
            break;
        case Own:
            Add(entry.text);
            break;
        case Dropped:
            AddReaderLinesDropped(other.dropped_);
            break;
        }
    }
}

QStringList WarningLog::Lines() const {
    QStringList lines;
    lines.reserve(entries_.size());
    for (const Entry& entry : entries_)
        lines << (entry.kind == Dropped ? QStringLiteral("… and %1 more warnings").arg(dropped_)
                                        : entry.text);
    return lines;
}

QByteArray WarningLog::Serialized() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const Entry& entry : entries_)
        out << qint8(entry.kind) << (entry.kind == Dropped ? QString::number(dropped_) : entry.text);
    return bytes;
}

WarningLog WarningLog::FromSerialized(const QByteArray& bytes) {
    WarningLog log;
    QDataStream in(bytes);
    for (;;) {
        qint8 kind = 0;
        QString text;
        in >> kind >> text;
        if (in.status() != QDataStream::Ok)
            break;
        if (kind == Reader)
            log.AddReaderLine(text);
        else if (kind == Own)
            log.Add(text);
        else if (kind == Dropped)
            log.AddReaderLinesDropped(text.toLongLong());
        else
            return {};
    }
    return log;
}

} // namespace ts
