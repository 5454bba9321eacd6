#pragma once

#include "SqlHighlighting.h"

#include <Qsci/qscilexercustom.h>

// Colours the SQL editors by the rules of SqlHighlighting.
class SqlLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit SqlLexer(QObject* parent = nullptr);

    const char* language() const override { return "SQL"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
};

// Courier New where installed, else the system's fixed-width font, of a character height given
// in pixels.
QFont SqlEditorFont(int pixelSize);
