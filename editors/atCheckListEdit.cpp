#include "atCheckListEdit.h"

#include "Exception.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <numeric>

namespace {

constexpr int kButtonGap = 3; // between the text and the drop button

} // namespace

TatCheckListEdit::TatCheckListEdit(QWidget* parent)
    : QLineEdit(parent), dropColor_(palette().color(QPalette::Base)),
      dropFont_(font()), button_(new TatDropCheckListButton(this)) {
    setReadOnly(true);
    setText(QStringLiteral("[]"));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    connect(button_, &QToolButton::clicked, this, &TatCheckListEdit::ButtonClicked);
    setTextMargins(0, 0, button_->width() + kButtonGap, 0);
    ApplyMinimumHeight();
    PlaceButton();
}

TatCheckListEdit::~TatCheckListEdit() = default;

void TatCheckListEdit::SetItems(const QStringList& items) {
    items_ = items;
    states_ = QList<int>(items.size(), 0);
}

void TatCheckListEdit::AddItem(const QString& item) {
    items_.append(item);
    states_.append(0);
}

void TatCheckListEdit::DeleteItem(int index) {
    if (index < 0 || index >= items_.size())
        throw ts::Exception(QStringLiteral("Index out of bounds"));
    items_.removeAt(index);
    states_.removeAt(index);
}

bool TatCheckListEdit::IsChecked(int index) const {
    if (index < 0 || index >= items_.size())
        throw ts::Exception(QStringLiteral("Index out of bounds"));
    return states_[index] & ts::kCheckedState;
}

void TatCheckListEdit::SetChecked(int index, bool checked) {
    IsChecked(index); // bounds
    if (checked)
        states_[index] |= ts::kCheckedState;
    else
        states_[index] &= ~ts::kCheckedState;
    RebuildText();
}

void TatCheckListEdit::SetText(const QString& text) {
    setText(text);
    ParseText();
}

void TatCheckListEdit::SetTextStartChar(const QString& value) {
    marks_.start = value;
    RebuildText();
}

void TatCheckListEdit::SetTextDelimiter(const QString& value) {
    marks_.delimiter = value;
    RebuildText();
}

void TatCheckListEdit::SetTextEndChar(const QString& value) {
    marks_.end = value;
    RebuildText();
}

void TatCheckListEdit::RebuildText() {
    setText(ts::BuildCheckListText(items_, states_, marks_, [this](QString& piece) {
        if (OnCheckListItemToText)
            OnCheckListItemToText(this, piece);
    }));
}

void TatCheckListEdit::ParseText() {
    states_ = ts::ParseCheckListText(text(), items_, states_, marks_, [this](QString& piece) {
        if (OnTextToCheckListItem)
            OnTextToCheckListItem(this, piece);
    });
}

QRect TatCheckListEdit::ScreenGeometry() const {
    const QScreen* current = screen();
    return current ? current->geometry() : QRect();
}

void TatCheckListEdit::SortItems() {
    QList<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return items_[a].localeAwareCompare(items_[b]) < 0;
    });
    QStringList items;
    QList<int> states;
    for (int i : order) {
        items << items_[i];
        states << states_[i];
    }
    items_ = items;
    states_ = states;
}

void TatCheckListEdit::DropDown() {
    if (open_)
        return;
    const QRect editOnScreen(mapToGlobal(QPoint(0, 0)), size());
    const QRect screenRect = ScreenGeometry();
    const TatDropDirection direction =
        ts::ChooseDropDirection(editOnScreen, dropHeight_, screenRect, dropDirection_);
    if (dropSorted_)
        SortItems();
    ParseText();

    dropForm_ = new TatDropForm(this, button_);
    TatInplaceCheckListBox* list = dropForm_->List();
    QPalette colours = list->palette();
    colours.setColor(QPalette::Base, dropColor_);
    list->setPalette(colours);
    list->setFont(dropFont_);
    list->setWrapping(dropColumns_ > 0);
    int widest = 0;
    for (int i = 0; i < items_.size(); ++i) {
        auto* item = new QListWidgetItem(items_[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const int display = states_[i] & 3;
        item->setCheckState(states_[i] & ts::kCheckedState ? Qt::Checked
                            : display == 2                   ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
        widest = qMax(widest, list->fontMetrics().horizontalAdvance(items_[i]));
    }
    int dropWidth = DropWidth();
    if (autoDropWidthSize_) {
        dropWidth = widest + 2 * dropForm_->frameWidth() +
                    style()->pixelMetric(QStyle::PM_IndicatorWidth) + 2;
        const int rowHeight = list->sizeHintForRow(0);
        if (!items_.isEmpty() && rowHeight * items_.size() > dropHeight_)
            dropWidth += list->verticalScrollBar()->sizeHint().width();
    }
    dropForm_->resize(dropWidth, dropHeight_);
    list->setCurrentRow(0);
    connect(list, &QListWidget::itemChanged, this, &TatCheckListEdit::ItemToggled);
    list->onCloseKey = [this] { CloseUp(); };
    dropForm_->onClosed = [this] { CloseUp(); };
    dropForm_->move(ts::DropPosition(editOnScreen, dropForm_->size(), screenRect, direction));
    dropForm_->show();
    list->setFocus(Qt::PopupFocusReason);
    deactivation_ = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                            [this](Qt::ApplicationState state) {
                                if (state != Qt::ApplicationActive)
                                    CloseUp();
                            });
    open_ = true;
}

void TatCheckListEdit::CloseUp() {
    if (!open_)
        return;
    open_ = false;
    disconnect(deactivation_);
    if (dropForm_) {
        dropForm_->onClosed = nullptr;
        dropForm_->close();
    }
    if (OnClose)
        OnClose(this);
}

void TatCheckListEdit::ItemToggled(QListWidgetItem* item) {
    const int index = item->listWidget()->row(item);
    if (index < 0 || index >= states_.size())
        return;
    if (item->checkState() == Qt::Checked)
        states_[index] |= ts::kCheckedState;
    else
        states_[index] &= ~ts::kCheckedState;
    RebuildText();
}

void TatCheckListEdit::ButtonClicked() {
    setFocus(Qt::MouseFocusReason);
    if (open_)
        return;
    if (OnClickBtn)
        OnClickBtn(this);
    DropDown();
}

void TatCheckListEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool down = event->key() == Qt::Key_Down &&
                      (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier);
    if (down || event->key() == Qt::Key_F4) {
        DropDown();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TatCheckListEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (autoSelect_)
        selectAll();
}

void TatCheckListEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TatCheckListEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyMinimumHeight();
}

void TatCheckListEdit::PlaceButton() {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    button_->move(width() - frame - button_->width(), (height() - button_->height()) / 2);
}

void TatCheckListEdit::ApplyMinimumHeight() {
    const int fontHeight = fontMetrics().height();
    const int systemHeight =
        QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    setMinimumHeight(fontHeight + qMin(fontHeight, systemHeight) / 4);
}
