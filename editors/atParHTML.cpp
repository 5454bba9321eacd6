#include "atParHTML.h"

#include "ParHtmlMarkup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace ts {
namespace {

constexpr int kImagePrefixLength = 4; // "idx:"

int ImageIndex(const QString& src) {
    if (!src.startsWith(QStringLiteral("idx:"), Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int index = src.mid(kImagePrefixLength).trimmed().toInt(&ok);
    return ok ? index : -1;
}

QSize CheckIndicatorSize() {
    const QStyle* style = QApplication::style();
    return {style->pixelMetric(QStyle::PM_IndicatorWidth),
            style->pixelMetric(QStyle::PM_IndicatorHeight)};
}

} // namespace

ParHtmlLayout::ParHtmlLayout(const QString& html, const QRect& rect, const QFont& font,
                             const ParHtmlOptions& options)
    : font_(font), options_(options) {
    Build(html, rect);
}

void ParHtmlLayout::Build(const QString& html, const QRect& rect) {
    QFont boldFont = font_;
    boldFont.setBold(true);
    const QFontMetrics plainMetrics(font_);
    const QFontMetrics boldMetrics(boldFont);

    // Unplaced boxes in text order; a box with kind Space and empty text stands for BR.
    QList<Box> flow;
    QList<bool> lineBreaks;
    int boldDepth = 0;
    QList<QColor> colours;
    int link = -1;
    const auto push = [&](Box box, bool lineBreak = false) {
        box.bold = boldDepth > 0;
        box.color = colours.isEmpty() ? QColor() : colours.last();
        box.link = link;
        flow.append(box);
        lineBreaks.append(lineBreak);
    };

    for (const ParHtmlToken& token : TokenizeParHtml(html)) {
        if (token.kind == ParHtmlToken::Text) {
            const QString text = DecodeDisplayEntities(token.text);
            const QFontMetrics& metrics = boldDepth > 0 ? boldMetrics : plainMetrics;
            qsizetype start = 0;
            for (qsizetype i = 0; i <= text.size(); ++i) {
                if (i < text.size() && text[i] != u' ')
                    continue;
                if (i > start) {
                    Box word;
                    word.text = text.mid(start, i - start);
                    word.rect.setSize({metrics.horizontalAdvance(word.text), metrics.height()});
                    push(word);
                }
                if (i < text.size()) {
                    Box space;
                    space.kind = Box::Space;
                    space.text = QStringLiteral(" ");
                    space.rect.setSize({metrics.horizontalAdvance(u' '), metrics.height()});
                    push(space);
                }
                start = i + 1;
            }
            continue;
        }
        const ParHtmlTag& tag = token.tag;
        if (tag.name == u"B") {
            boldDepth = tag.closing ? qMax(0, boldDepth - 1) : boldDepth + 1;
        } else if (tag.name == u"FONT") {
            if (tag.closing) {
                if (!colours.isEmpty())
                    colours.removeLast();
            } else {
                const QColor colour = QColor::fromString(tag.Attribute(QStringLiteral("COLOR")));
                colours.append(colour.isValid() ? colour
                                                : (colours.isEmpty() ? QColor() : colours.last()));
            }
        } else if (tag.name == u"A") {
            if (tag.closing) {
                link = -1;
            } else {
                link = int(hrefs_.size());
                hrefs_.append(tag.Attribute(QStringLiteral("HREF")));
            }
        } else if (tag.name == u"BR" && !tag.closing) {
            Box lineBreak;
            lineBreak.kind = Box::Space;
            push(lineBreak, true);
        } else if (tag.name == u"IMG" && !tag.closing) {
            const int index = ImageIndex(tag.Attribute(QStringLiteral("SRC")));
            if (options_.images && index >= 0 && index < options_.images->size()) {
                Box image;
                image.kind = Box::Image;
                image.image = index;
                image.rect.setSize(options_.images->at(index).deviceIndependentSize().toSize());
                push(image);
            }
        } else if (tag.name == u"CONTROL" && !tag.closing) {
            Box check;
            check.kind = Box::Check;
            check.check = int(checks_.size());
            checks_.append({tag.Attribute(QStringLiteral("TYPE")), tag.Attribute(QStringLiteral("ID")),
                            tag.Attribute(QStringLiteral("VALUE"))});
            QSize size = CheckIndicatorSize();
            const int width = tag.Attribute(QStringLiteral("WIDTH")).toInt();
            if (width > size.width())
                size.setWidth(width);
            check.rect.setSize(size);
            push(check);
        }
    }

    // Place the boxes line by line; a line may break only after a blank or at BR.
    int y = rect.top();
    int x = rect.left();
    qsizetype lineStart = boxes_.size();
    const auto finishLine = [&] {
        int lineHeight = plainMetrics.height();
        for (qsizetype i = lineStart; i < boxes_.size(); ++i)
            lineHeight = qMax(lineHeight, boxes_[i].rect.height());
        for (qsizetype i = lineStart; i < boxes_.size(); ++i)
            boxes_[i].rect.moveTop(y + (lineHeight - boxes_[i].rect.height()) / 2);
        width_ = qMax(width_, x - rect.left());
        y += lineHeight;
        height_ = y - rect.top();
        y += options_.lineSpacing;
        x = rect.left();
        lineStart = boxes_.size();
    };
    for (qsizetype i = 0; i < flow.size(); ++i) {
        Box box = flow[i];
        if (lineBreaks[i]) {
            finishLine();
            continue;
        }
        const bool lineEmpty = lineStart == boxes_.size();
        if (box.kind == Box::Space && lineEmpty && x == rect.left() && i > 0 && !lineBreaks[i - 1])
            continue; // blanks do not start a wrapped line
        const bool mayBreak = !lineEmpty && boxes_.last().kind == Box::Space;
        if (options_.wordWrap && box.kind != Box::Space && mayBreak &&
            x + box.rect.width() > rect.left() + rect.width())
            finishLine();
        box.rect.moveLeft(x);
        x += box.rect.width();
        boxes_.append(box);
    }
    finishLine();
}

QRect ParHtmlLayout::LinkRect(int index) const {
    QRect united;
    for (const Box& box : boxes_) {
        if (box.link != index || box.kind == Box::Space)
            continue;
        if (!united.isEmpty() && box.rect.top() >= united.bottom())
            break; // a wrapped link is placed by its first line
        united = united.united(box.rect);
    }
    return united;
}

std::optional<ParHtmlLinkHit> ParHtmlLayout::LinkAt(const QPoint& point) const {
    for (const Box& box : boxes_) {
        if (box.link >= 0 && box.rect.contains(point))
            return ParHtmlLinkHit{box.link, hrefs_[box.link], LinkRect(box.link)};
    }
    return std::nullopt;
}

std::optional<ParHtmlCheckHit> ParHtmlLayout::CheckBoxAt(const QPoint& point) const {
    for (const Box& box : boxes_) {
        if (box.kind == Box::Check && box.rect.contains(point)) {
            const CheckBox& check = checks_[box.check];
            return ParHtmlCheckHit{box.check, check.type, check.id, check.value, box.rect};
        }
    }
    return std::nullopt;
}

void ParHtmlLayout::Translate(int dx, int dy) {
    for (Box& box : boxes_)
        box.rect.translate(dx, dy);
}

void ParHtmlLayout::Paint(QPainter& painter, const ParHtmlPaintStyle& style) const {
    painter.save();
    QFont boldFont = font_;
    boldFont.setBold(true);
    for (const Box& box : boxes_) {
        const bool hovered = box.link >= 0 && box.link == style.hoverLink;
        if (hovered)
            painter.fillRect(box.rect, style.hoverColor);
        switch (box.kind) {
        case Box::Word:
        case Box::Space: {
            QColor colour = box.color.isValid() ? box.color : style.textColor;
            if (box.link >= 0 && !box.color.isValid())
                colour = style.linkColor;
            if (style.overrideColor)
                colour = *style.overrideColor;
            if (hovered)
                colour = style.hoverFontColor;
            painter.setPen(colour);
            QFont font = box.bold ? boldFont : font_;
            // Adjacent links would read as one run: the one under the mouse is underlined.
            font.setUnderline(box.link >= 0 && box.link == style.underlinedLink);
            painter.setFont(font);
            painter.drawText(box.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             box.text);
            break;
        }
        case Box::Image:
            painter.drawPixmap(box.rect.topLeft(), options_.images->at(box.image));
            break;
        case Box::Check: {
            QStyleOptionButton option;
            option.rect = QRect(box.rect.topLeft(), CheckIndicatorSize());
            option.state = QStyle::State_Enabled;
            option.state |= checks_[box.check].value.compare(u"TRUE", Qt::CaseInsensitive) == 0
                                ? QStyle::State_On
                                : QStyle::State_Off;
            if (box.check == style.pressedCheck)
                option.state |= QStyle::State_Sunken;
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
            break;
        }
        }
    }
    if (style.focusedLink >= 0) {
        const QRect frame = LinkRect(style.focusedLink);
        if (!frame.isEmpty()) {
            painter.setPen(QPen(style.overrideColor.value_or(style.textColor), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();
}

} // namespace ts
