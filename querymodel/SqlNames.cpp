#include "atMetaSQL.h"

#include "ReservedWords.h"
#include "SqlQuoting.h"

#include <algorithm>

namespace {

bool HasAsciiUpper(QStringView name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// Whether the dialect reads `name` as one name, as written, only when it is delimited.
bool NeedsDelimiters(QStringView name, TatNameRules rules) {
    if (ts::NeedsDelimiters(name))
        return true;
    if (name == u"*")
        return false;
    // PostgreSQL folds a name outside delimiters to lower case.
    return (rules == nrPostgreSQL && HasAsciiUpper(name)) || IsReservedWord(name, rules);
}

} // namespace

QString TatMetaSQL::QuoteName(const QString& name) const {
    if (!NeedsDelimiters(name, syntaxConf_->NameRules()))
        return name;
    return ts::Delimited(name, syntaxConf_->IDOpenDelim(), syntaxConf_->IDCloseDelim());
}

QString TatMetaSQL::QuoteQualifiedName(const QString& name) const {
    QStringList parts = name.split(u'.');
    for (QString& part : parts)
        part = QuoteName(part);
    return parts.join(u'.');
}

QString TatMetaSQL::QuoteAlias(const QString& name) const {
    return QuoteName(name.mid(name.lastIndexOf(u'.') + 1));
}
