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
    // The dot of a qualified name is no reason to delimit it: its parts are.
    const QStringList parts = name.split(u'.');
    const TatNameRules rules = syntaxConf_->NameRules();
    if (std::none_of(parts.begin(), parts.end(),
                     [rules](const QString& part) { return NeedsDelimiters(part, rules); }))
        return name;
    return ts::Delimited(name, syntaxConf_->IDOpenDelim(), syntaxConf_->IDCloseDelim());
}

QString TatMetaSQL::QuoteFieldName(const QString& name) const {
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return QuoteName(name);
    // A server reads every dot as a qualifier ("schema.table.column"): each part on its own.
    if (syntaxConf_->NameRules() != nrPlain) {
        QStringList parts = name.split(u'.');
        for (QString& part : parts)
            part = QuoteName(part);
        return parts.join(u'.');
    }
    return QuoteName(name.left(dot)) + u'.' + QuoteName(name.mid(dot + 1));
}

QString TatMetaSQL::QuoteAlias(const QString& name) const {
    return QuoteName(name.mid(name.indexOf(u'.') + 1));
}
