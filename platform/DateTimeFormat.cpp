#include "DateTimeFormat.h"

#include "TextCompare.h"

namespace ts {
namespace {

// Length of the run of `c` (either case) starting at i.
qsizetype RunLength(const QString& s, qsizetype i, QChar c) {
    qsizetype n = 0;
    while (i + n < s.size() && AsciiUpper(s[i + n]) == AsciiUpper(c))
        ++n;
    return n;
}

QString Padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString FormatDateTime(const QString& pattern, const QDateTime& value,
                       const FormatSettings& settings) {
    const QDate date = value.date();
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar upper = AsciiUpper(c);
        if (upper == u'D') {
            const qsizetype n = RunLength(pattern, i, c);
            if (n >= 5) {
                out += FormatDateTime(settings.shortDateFormat, value, settings);
                i += 5;
            } else {
                out += n >= 2 ? Padded(date.day(), 2) : QString::number(date.day());
                i += std::min<qsizetype>(n, 2);
            }
        } else if (upper == u'M') {
            const qsizetype n = std::min<qsizetype>(RunLength(pattern, i, c), 2);
            out += n == 2 ? Padded(date.month(), 2) : QString::number(date.month());
            i += n;
        } else if (upper == u'Y') {
            const qsizetype n = RunLength(pattern, i, c);
            out += n <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            i += n;
        } else {
            out += c == u'/' ? settings.dateSeparator : QString(c);
            ++i;
        }
    }
    return out;
}

} // namespace ts
