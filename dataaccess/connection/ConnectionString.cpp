#include "connection/ConnectionString.h"

#include "servers/ServerAddress.h"
#include "TextCompare.h"

namespace ts {

ConnectionSettings ParseConnectionString(const QString& text) {
    ConnectionSettings settings;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) { // a part without '=' carries nothing
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype v = eq + 1;
        while (v < n && text[v].isSpace())
            ++v;
        QString value;
        if (v < n && (text[v] == u'"' || text[v] == u'\'')) {
            const QChar quote = text[v];
            const qsizetype close = text.indexOf(quote, v + 1);
            const qsizetype end = close < 0 ? n : close;
            value = text.mid(v + 1, end - v - 1);
            const qsizetype next = text.indexOf(u';', end);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype end = semi < 0 ? n : semi;
            value = text.mid(v, end - v).trimmed();
            i = end + 1;
        }
        if (SameText(key, u"Provider"))
            settings.provider = value;
        else if (SameText(key, u"Data Source"))
            settings.dataSource = value;
    }
    return settings;
}

namespace {

QString ConnectionStringOf(const char* provider, const QString& source) {
    // A name that the string's syntax would cut or trim is quoted, with whichever quote it lacks.
    QString quoted = source;
    const bool needsQuotes = source.contains(u';') || source.startsWith(u'"') ||
                             source.startsWith(u'\'') || source != source.trimmed();
    if (needsQuotes) {
        const QChar quote = source.contains(u'"') ? u'\'' : u'"';
        quoted = quote + source + quote;
    }
    return QStringLiteral("Provider=%1;Data Source=%2;Persist Security Info=False")
        .arg(QLatin1String(provider), quoted);
}

} // namespace

QString AccessConnectionString(const QString& file) {
    return ConnectionStringOf(kJetProvider, file);
}

QString ServerConnectionString(const QString& url) {
    return ConnectionStringOf(kServerProvider, url);
}

QString DatabaseConnectionString(const QString& fileOrUrl) {
    return IsServerUrl(fileOrUrl) ? ServerConnectionString(fileOrUrl) : AccessConnectionString(fileOrUrl);
}

} // namespace ts
