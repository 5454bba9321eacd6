#include "SqlLexer.h"

#include <QFontDatabase>
#include <Qsci/qsciscintilla.h>

QFont SqlEditorFont(int pixelSize) {
    QFont font = QFontDatabase::families().contains(QStringLiteral("Courier New"))
                     ? QFont(QStringLiteral("Courier New"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // The editor component sizes fonts in points; at the usual 96 dpi a pixel is 3/4 point.
    font.setPointSizeF(pixelSize * 0.75);
    return font;
}

SqlLexer::SqlLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString SqlLexer::description(int style) const {
    switch (static_cast<SqlStyle>(style)) {
    case SqlStyle::Default:
        return QStringLiteral("Default");
    case SqlStyle::Keyword:
        return QStringLiteral("SQL Standard Default");
    case SqlStyle::String:
        return QStringLiteral("Double Quote");
    case SqlStyle::Symbol:
        return QStringLiteral("Symbols Delimiters");
    case SqlStyle::Comment:
        return QStringLiteral("Comment");
    case SqlStyle::Number:
        return QStringLiteral("Number");
    }
    return {};
}

QColor SqlLexer::defaultColor(int style) const {
    switch (static_cast<SqlStyle>(style)) {
    case SqlStyle::Keyword:
        return Qt::darkGreen;
    case SqlStyle::String:
        return Qt::blue;
    case SqlStyle::Symbol:
        return Qt::darkCyan;
    case SqlStyle::Comment:
        return QColor(0, 0, 128); // navy
    case SqlStyle::Number:
        return Qt::magenta; // fuchsia
    case SqlStyle::Default:
        break;
    }
    return Qt::black;
}

QFont SqlLexer::defaultFont(int style) const {
    QFont font = SqlEditorFont(style == static_cast<int>(SqlStyle::Keyword) ? 11 : 13);
    switch (static_cast<SqlStyle>(style)) {
    case SqlStyle::Comment:
        font.setItalic(true);
        break;
    case SqlStyle::Number:
        font.setBold(true);
        break;
    default:
        break;
    }
    return font;
}

void SqlLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed || start >= end)
        return;
    // Restart at the line's beginning; only a { } comment carries state across lines, and the
    // line break before us tells whether one is open (inside a comment it has comment style).
    const long line = ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start);
    start = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
    bool inBlockComment = false;
    if (start > 0) {
        const auto prevStyle = ed->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, start - 1);
        const auto prevChar = ed->SendScintilla(QsciScintilla::SCI_GETCHARAT, start - 1);
        inBlockComment = prevStyle == static_cast<long>(SqlStyle::Comment) && prevChar != '}';
    }
    QByteArray bytes(end - start + 1, '\0');
    ed->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.resize(end - start);

    startStyling(start);
    for (const StyledRun& run : ClassifySql(bytes, inBlockComment))
        setStyling(static_cast<int>(run.length), static_cast<int>(run.style));
}
