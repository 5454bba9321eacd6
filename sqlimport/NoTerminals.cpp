#include "NoTerminals.h"

#include "TextCompare.h"

namespace {

// The rule name is between the first "<" and the first ">"; the right-hand side is everything
// after the first ":", blanks included since blanks are elements.
QString RuleName(const QString& line) {
    const qsizetype open = line.indexOf(u'<');
    const qsizetype close = line.indexOf(u'>');
    return (open < 0 || close <= open) ? QString() : line.mid(open + 1, close - open - 1);
}

QString RuleSource(const QString& line) {
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? QString() : line.mid(colon + 1);
}

} // namespace

void TNoTerminal::SetCode(QString code) {
    code_ = std::move(code);
    program_ = ts::CompileCode(code_);
}

int TNoTerminals::Add(const QString& name, const QString& source) {
    items_.emplace_back(name, source);
    return Count() - 1;
}

int TNoTerminals::IndexOf(QStringView name) const {
    for (int i = 0; i < Count(); ++i)
        if (ts::SameText(items_[size_t(i)].Name(), name))
            return i;
    return -1;
}

void TNoTerminals::Load(const QStringList& lines) {
    items_.clear();
    for (const QString& line : lines)
        Add(RuleName(line), RuleSource(line));
    for (TNoTerminal& rule : items_)
        rule.SetCode(CompileSource(rule.Source()));
}

// Text in double quotes is copied unchanged; a rule reference becomes "<index>".
QString TNoTerminals::CompileSource(const QString& source) const {
    QString code;
    qsizetype i = 0;
    while (i < source.size()) {
        const QChar c = source[i];
        if (c == u'"') {
            const qsizetype close = source.indexOf(u'"', i + 1);
            const qsizetype stop = close < 0 ? source.size() : close + 1;
            code += QStringView(source).sliced(i, stop - i);
            i = stop;
            continue;
        }
        const qsizetype close = c == u'<' ? ts::FindClosingBracket(source, i, source.size()) : -1;
        if (close < 0) {
            code += c;
            ++i;
            continue;
        }
        code += u'<' + QString::number(IndexOf(QStringView(source).sliced(i + 1, close - i - 1))) +
                u'>';
        i = close + 1;
    }
    return code;
}
