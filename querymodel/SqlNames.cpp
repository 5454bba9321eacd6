#include "atMetaSQL.h"

#include "SqlQuoting.h"

QString TatMetaSQL::QuoteName(const QString& name) const {
    if (!ts::NeedsDelimiters(name, true))
        return name;
    return ts::Delimited(name, syntaxConf_->IDOpenDelim(), syntaxConf_->IDCloseDelim());
}

QString TatMetaSQL::QuoteFieldName(const QString& name) const {
    if (!ts::NeedsDelimiters(name))
        return name;
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return QuoteName(name);
    return QuoteName(name.left(dot)) + u'.' + QuoteName(name.mid(dot + 1));
}

QString TatMetaSQL::QuoteAlias(const QString& name) const {
    if (!ts::NeedsDelimiters(name))
        return name;
    return QuoteName(name.mid(name.indexOf(u'.') + 1));
}
