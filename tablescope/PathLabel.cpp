#include "PathLabel.h"

#include <QPainter>

namespace {

// The text cut after each `separator`, the separators kept with the piece before them.
QStringList CutAfter(const QString& text, QChar separator) {
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            pieces << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < text.size())
        pieces << text.mid(start);
    return pieces;
}

} // namespace

QStringList WrapPath(const QString& path, int width, const QFontMetrics& metrics) {
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    for (const QString& part : CutAfter(path, u'/')) {
        if (fits(line + part)) {
            line += part;
            continue;
        }
        if (!line.isEmpty())
            lines << std::exchange(line, QString());
        // A part wider than a line breaks after its blanks, a word wider than a line anywhere.
        for (const QString& word : CutAfter(part, u' ')) {
            if (fits(line + word)) {
                line += word;
                continue;
            }
            if (!line.isEmpty())
                lines << std::exchange(line, QString());
            for (const QChar c : word) {
                if (!line.isEmpty() && !fits(line + c))
                    lines << std::exchange(line, QString());
                line += c;
            }
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

PathLabel::PathLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize PathLabel::sizeHint() const {
    return {fontMetrics().averageCharWidth() * 10, heightForWidth(width())};
}

QSize PathLabel::minimumSizeHint() const { return {0, heightForWidth(width())}; }

int PathLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const qsizetype lines = WrapPath(text(), width - m.left() - m.right(), fontMetrics()).size();
    return int(lines) * fontMetrics().lineSpacing() + m.top() + m.bottom();
}

void PathLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = contentsRect();
    p.setPen(palette().color(foregroundRole()));
    int y = area.top();
    for (const QString& line : WrapPath(text(), area.width(), fontMetrics())) {
        p.drawText(QRect(area.left(), y, area.width(), fontMetrics().lineSpacing()),
                   int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
        y += fontMetrics().lineSpacing();
    }
}
