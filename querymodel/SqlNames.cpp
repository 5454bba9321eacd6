#include "atMetaSQL.h"

namespace {

bool IsValidIdentifier(const QString& s) {
    auto letter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    };
    if (s.isEmpty() || !letter(s[0]))
        return false;
    return std::all_of(s.begin() + 1, s.end(),
                       [&](QChar c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

} // namespace

// Only names with blanks are delimited. A closing delimiter inside the name is doubled so
// that the name cannot end the delimited text early.
QString TatMetaSQL::QuoteName(const QString& name) const {
    if (name == u"*" || !name.contains(u' '))
        return name;
    const QString& close = syntaxConf_->IDCloseDelim();
    QString inner = name;
    if (!close.isEmpty())
        inner.replace(close, close + close);
    return syntaxConf_->IDOpenDelim() + inner + close;
}

QString TatMetaSQL::QuoteFieldName(const QString& name) const {
    if (IsValidIdentifier(name))
        return name;
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return QuoteName(name);
    return QuoteName(name.left(dot)) + u'.' + QuoteName(name.mid(dot + 1));
}

QString TatMetaSQL::QuoteAlias(const QString& name) const {
    if (name == u"*" || IsValidIdentifier(name))
        return name;
    return QuoteName(name.mid(name.indexOf(u'.') + 1));
}
