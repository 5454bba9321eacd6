#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

namespace ts {

struct ParHtmlOptions {
    bool wordWrap = true;
    int lineSpacing = 0;               // extra pixels between lines
    const QList<QPixmap>* images = {}; // IMG src="idx:N" picks images[N]
};

struct ParHtmlPaintStyle {
    QColor textColor;
    QColor linkColor;
    // A selected row shows every word in one colour: FONT colours give way to it.
    std::optional<QColor> overrideColor;
    int hoverLink = -1;
    int underlinedLink = -1; // the link under the mouse
    QColor hoverColor;
    QColor hoverFontColor;
    int focusedLink = -1; // gets a focus frame
    int pressedCheck = -1;
};

struct ParHtmlLinkHit {
    int index = -1;
    QString href;
    QRect rect;
};

struct ParHtmlCheckHit {
    int index = -1; // among the text's CONTROL tags
    QString type;
    QString id;
    QString value;
    QRect rect;
};

// The mini-HTML of tree rows laid out in a rectangle: B, FONT color, A links, IMG from an image
// list, BR, CONTROL check boxes and character entities. Words wrap at blanks; a word wider than
// the rectangle overflows rather than breaking. Geometry is in the painter's coordinates.
class ParHtmlLayout {
public:
    ParHtmlLayout(const QString& html, const QRect& rect, const QFont& font,
                  const ParHtmlOptions& options = {});

    int Height() const { return height_; }
    int Width() const { return width_; }
    int LinkCount() const { return int(hrefs_.size()); }
    QString LinkHref(int index) const { return hrefs_.value(index); }
    // Bounding rectangle of the link's words on its first line; empty when nothing shows.
    QRect LinkRect(int index) const;

    std::optional<ParHtmlLinkHit> LinkAt(const QPoint& point) const;
    std::optional<ParHtmlCheckHit> CheckBoxAt(const QPoint& point) const;

    void Translate(int dx, int dy);
    void Paint(QPainter& painter, const ParHtmlPaintStyle& style) const;

private:
    struct Box {
        enum Kind { Word, Space, Image, Check } kind = Word;
        QRect rect;
        QString text;
        bool bold = false;
        QColor color; // invalid: no FONT colour
        int link = -1;
        int image = -1;
        int check = -1;
    };
    struct CheckBox {
        QString type;
        QString id;
        QString value;
    };

    void Build(const QString& html, const QRect& rect);

    QFont font_;
    ParHtmlOptions options_;
    QList<Box> boxes_;
    QList<QString> hrefs_;
    QList<CheckBox> checks_;
    int height_ = 0;
    int width_ = 0;
};

} // namespace ts
