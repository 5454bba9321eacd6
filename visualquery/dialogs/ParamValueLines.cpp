#include "ParamValueLines.h"

#include "TextCompare.h"
#include "atParamDefs.h"

namespace {

qsizetype IndexOfName(const QStringList& lines, const QString& name) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && ts::SameText(QStringView(lines[i]).left(eq), name))
            return i;
    }
    return -1;
}

} // namespace

QString LineValue(const QStringList& lines, const QString& name) {
    const qsizetype i = IndexOfName(lines, name);
    return i < 0 ? QString() : lines[i].mid(lines[i].indexOf(u'=') + 1);
}

void SetLineValue(QStringList& lines, const QString& name, const QString& value) {
    const qsizetype i = IndexOfName(lines, name);
    if (value.isEmpty()) {
        if (i >= 0)
            lines.removeAt(i);
    } else if (i >= 0) {
        lines[i] = name + u'=' + value;
    } else {
        lines << name + u'=' + value;
    }
}

void WriteParamValues(const QStringList& lines, TatParamValues& values) {
    values.Clear();
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && eq + 1 < line.size())
            values.Add().SetText(line);
    }
}
