#include "PopupEditors.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <limits>

namespace {

// The locale's short date format, with the year in full: two year digits would read back in
// the wrong century.
QString ShortDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

} // namespace

int LineEditWidthFor(const QLineEdit& edit, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.state |= QStyle::State_Sunken;
    // A line edit keeps 2 pixels beside its text on each side, and one for the cursor.
    constexpr int kTextMargins = 2 * 2 + 1;
    const QMargins margins = edit.textMargins();
    const QFontMetrics metrics = edit.fontMetrics();
    const QSize content(metrics.horizontalAdvance(text) + kTextMargins + margins.left() + margins.right(),
                        metrics.height());
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, &edit).width();
}

void SelectAllFromStart(QLineEdit& edit) {
    const int length = static_cast<int>(edit.text().size());
    edit.setSelection(length, -length);
}

TPopupEdit::TPopupEdit(QWidget* tree) : TPopupEditor(tree) {
    connect(this, &QLineEdit::textEdited, this, &TPopupEdit::GrowToText);
}

void TPopupEdit::GrowToText() {
    if (!autoSize_)
        return;
    const int wanted = LineEditWidthFor(*this, text());
    if (wanted > width())
        resize(wanted, height());
}

std::optional<QString> TPopupMaskEdit::EnterValue() const {
    return hasAcceptableInput() ? std::optional<QString>(text()) : std::nullopt;
}

TPopupSpinEdit::TPopupSpinEdit(QWidget* tree) : TPopupEditor(tree) {
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

TPopupListBox::TPopupListBox(QWidget* tree) : TPopupEditor(tree) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
}

QListWidgetItem* TPopupListBox::ChosenItem() const {
    const auto chosen = selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

std::optional<QString> TPopupListBox::EnterValue() const {
    const QListWidgetItem* item = ChosenItem();
    return item ? std::optional<QString>(item->text()) : std::nullopt;
}

void TPopupListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (!rect().contains(event->position().toPoint()) || link_.IsClosed())
        return;
    const std::optional<QString> value = EnterValue();
    link_.Cancel(); // hides and hands the focus back before the commit
    if (value && link_.onCommit)
        link_.onCommit(link_.href, *value);
}

TPopupDatePicker::TPopupDatePicker(QWidget* tree) : TPopupEditor(tree) { SetTimeMode(false); }

void TPopupDatePicker::SetTimeMode(bool timeMode) {
    timeMode_ = timeMode;
    const QLocale locale;
    // The long time format without its time zone: a time link holds a time of day.
    static const QRegularExpression timeZone(QStringLiteral("\\s*\\bt+\\b"));
    setCalendarPopup(!timeMode);
    setDisplayFormat(timeMode ? locale.timeFormat(QLocale::LongFormat).remove(timeZone)
                              : ShortDateFormat(locale));
    // A time-only format pins the date range to the date of the moment: free it again.
    clearMinimumDateTime();
    clearMaximumDateTime();
}

void TPopupDatePicker::SetValueText(const QString& text) {
    const QString value = text.trimmed();
    const QLocale locale;
    if (timeMode_) {
        QTime time = QTime::fromString(value, Qt::ISODate);
        if (!time.isValid())
            time = locale.toTime(value, displayFormat());
        if (time.isValid())
            setTime(time);
    } else {
        QDate date = QDate::fromString(value, Qt::ISODate);
        if (!date.isValid())
            date = locale.toDate(value, displayFormat());
        if (date.isValid())
            setDate(date);
    }
}

QString TPopupDatePicker::ValueText() const {
    return timeMode_ ? time().toString(QStringLiteral("HH:mm:ss")) : date().toString(Qt::ISODate);
}

std::optional<QString> TPopupDatePicker::FocusLossValue() const {
    const QCalendarWidget* calendar = calendarWidget();
    const bool calendarShown = calendarPopup() && calendar && calendar->window() != window() &&
                               calendar->window()->isVisible();
    return calendarShown ? std::nullopt : std::optional<QString>(ValueText());
}
