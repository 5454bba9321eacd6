#include "PopupEditors.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <limits>
#include <optional>

namespace {

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter commits `value` when there is one; Escape cancels. True when the key was one of them:
// the key is then swallowed, so that Enter reaches no default button.
bool HandleEditorKey(ts::InplaceEditorLink& link, const QKeyEvent* event,
                     const std::optional<QString>& value) {
    if (IsEnter(event)) {
        if (value)
            link.CommitOnEnter(*value);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        link.Cancel();
        return true;
    }
    return false;
}

bool ClickedOutside(const QWidget& widget, const QMouseEvent* event) {
    return !widget.rect().contains(event->position().toPoint());
}

} // namespace

TPopupEdit::TPopupEdit(QWidget* tree) : QLineEdit(tree), link_(*this, tree) {
    connect(this, &QLineEdit::textEdited, this, &TPopupEdit::GrowToText);
}

void TPopupEdit::GrowToText() {
    if (!autoSize_)
        return;
    const int wanted = fontMetrics().horizontalAdvance(text()) + 16;
    if (wanted > width())
        resize(wanted, height());
}

void TPopupEdit::keyPressEvent(QKeyEvent* event) {
    if (!HandleEditorKey(link_, event, text()))
        QLineEdit::keyPressEvent(event);
}

void TPopupEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    link_.CommitOnFocusLoss(text());
}

void TPopupEdit::mousePressEvent(QMouseEvent* event) {
    if (ClickedOutside(*this, event))
        link_.CommitOnFocusLoss(text());
    else
        QLineEdit::mousePressEvent(event);
}

TPopupMaskEdit::TPopupMaskEdit(QWidget* tree) : QLineEdit(tree), link_(*this, tree) {}

void TPopupMaskEdit::keyPressEvent(QKeyEvent* event) {
    const std::optional<QString> value =
        hasAcceptableInput() ? std::optional<QString>(text()) : std::nullopt;
    if (!HandleEditorKey(link_, event, value))
        QLineEdit::keyPressEvent(event);
}

void TPopupMaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (hasAcceptableInput())
        link_.CommitOnFocusLoss(text());
}

void TPopupMaskEdit::mousePressEvent(QMouseEvent* event) {
    if (!ClickedOutside(*this, event))
        QLineEdit::mousePressEvent(event);
    else if (hasAcceptableInput())
        link_.CommitOnFocusLoss(text());
}

TPopupSpinEdit::TPopupSpinEdit(QWidget* tree) : QSpinBox(tree), link_(*this, tree) {
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void TPopupSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (!HandleEditorKey(link_, event, text()))
        QSpinBox::keyPressEvent(event);
}

void TPopupSpinEdit::focusOutEvent(QFocusEvent* event) {
    QSpinBox::focusOutEvent(event);
    link_.CommitOnFocusLoss(text());
}

void TPopupSpinEdit::mousePressEvent(QMouseEvent* event) {
    if (ClickedOutside(*this, event))
        link_.CommitOnFocusLoss(text());
    else
        QSpinBox::mousePressEvent(event);
}

TPopupListBox::TPopupListBox(QWidget* tree) : QListWidget(tree), link_(*this, tree) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
}

QListWidgetItem* TPopupListBox::ChosenItem() const {
    const auto chosen = selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

void TPopupListBox::keyPressEvent(QKeyEvent* event) {
    const QListWidgetItem* item = ChosenItem();
    const std::optional<QString> value =
        item ? std::optional<QString>(item->text()) : std::nullopt;
    if (!HandleEditorKey(link_, event, value))
        QListWidget::keyPressEvent(event);
}

void TPopupListBox::mousePressEvent(QMouseEvent* event) {
    if (ClickedOutside(*this, event))
        link_.Close();
    else
        QListWidget::mousePressEvent(event);
}

void TPopupListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (ClickedOutside(*this, event) || link_.IsClosed())
        return;
    const QListWidgetItem* item = ChosenItem();
    const QString value = item ? item->text() : QString();
    link_.Cancel();
    if (item && link_.onCommit)
        link_.onCommit(link_.href, value);
}

TPopupDatePicker::TPopupDatePicker(QWidget* tree) : QDateTimeEdit(tree), link_(*this, tree) {
    SetTimeMode(false);
}

void TPopupDatePicker::SetTimeMode(bool timeMode) {
    timeMode_ = timeMode;
    const QLocale locale;
    // The long time format without its time zone: a time link holds a time of day.
    static const QRegularExpression timeZone(QStringLiteral("\\s*\\bt+\\b"));
    setCalendarPopup(!timeMode);
    setDisplayFormat(timeMode ? locale.timeFormat(QLocale::LongFormat).remove(timeZone)
                              : locale.dateFormat(QLocale::ShortFormat));
}

void TPopupDatePicker::SetValueText(const QString& text) {
    const QLocale locale;
    if (timeMode_) {
        const QTime time = locale.toTime(text.trimmed(), displayFormat());
        if (time.isValid())
            setTime(time);
    } else {
        const QDate date = locale.toDate(text.trimmed(), displayFormat());
        if (date.isValid())
            setDate(date);
    }
}

QString TPopupDatePicker::ValueText() const {
    const QLocale locale;
    return timeMode_ ? locale.toString(time(), displayFormat())
                     : locale.toString(date(), displayFormat());
}

bool TPopupDatePicker::CalendarShown() const {
    const QCalendarWidget* calendar = calendarWidget();
    return calendarPopup() && calendar && calendar->window()->isVisible() &&
           calendar->window() != window();
}

void TPopupDatePicker::keyPressEvent(QKeyEvent* event) {
    if (!HandleEditorKey(link_, event, ValueText()))
        QDateTimeEdit::keyPressEvent(event);
}

void TPopupDatePicker::focusOutEvent(QFocusEvent* event) {
    QDateTimeEdit::focusOutEvent(event);
    if (!CalendarShown())
        link_.CommitOnFocusLoss(ValueText());
}

void TPopupDatePicker::mousePressEvent(QMouseEvent* event) {
    if (ClickedOutside(*this, event))
        link_.CommitOnFocusLoss(ValueText());
    else
        QDateTimeEdit::mousePressEvent(event);
}
