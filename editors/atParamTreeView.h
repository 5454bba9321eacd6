#pragma once

#include "ImageList.h"
#include "atParHTML.h"

#include <QColor>
#include <QCursor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

class QMenu;
class TPopupEdit;
class TPopupMaskEdit;
class TPopupSpinEdit;
class TPopupListBox;
class TPopupDatePicker;
class TatParamTreeView;
namespace ts {
class InplaceEditorLink;
}

using TatParamTreeViewClickEvent = std::function<void(TatParamTreeView* Sender, QTreeWidgetItem* ANode,
                                                      const QString& href, QString& value)>;
using TatParamTreeViewEditEvent = TatParamTreeViewClickEvent;
using TatParamTreeViewPopupEvent =
    std::function<void(TatParamTreeView* Sender, QTreeWidgetItem* ANode, const QString& href,
                       QStringList& values, bool& DoPopup)>;
using TParamCustomEditEvent =
    std::function<void(TatParamTreeView* Sender, QTreeWidgetItem* Node, const QString& href,
                       const QString& value, const QString& props, const QRect& EditRect)>;
using TatParamTreeViewSelectEvent = std::function<void(
    TatParamTreeView* Sender, QTreeWidgetItem* ANode, const QString& href, const QString& value)>;
using TatParamTreeViewChangedEvent =
    std::function<void(TatParamTreeView* Sender, QTreeWidgetItem* ANode, const QString& href,
                       const QString& oldvalue, const QString& newvalue)>;
using TatParamTreeViewHintEvent =
    std::function<void(TatParamTreeView* Sender, QTreeWidgetItem* ANode, const QString& href,
                       QString& hintvalue, bool& showhint)>;

// A tree whose node texts are mini-HTML sentences. Links in them (A elements with an href code
// and an editor class) open a menu or an inplace editor; the chosen or typed value replaces the
// link's text and the owner hears of it through the events. Set node texts with SetNodeText.
class TatParamTreeView : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int HtmlRole = Qt::UserRole + 0x4854;
    static constexpr int StateIndexRole = Qt::UserRole + 0x5349;

    explicit TatParamTreeView(QWidget* parent = nullptr);
    ~TatParamTreeView() override;

    static QString NodeText(const QTreeWidgetItem* node);
    // Stores the mini-HTML and gives the native tree its plain form (for keyboard search).
    static void SetNodeText(QTreeWidgetItem* node, const QString& html);

    // The state image drawn before a node's text: an index into StateImages, -1 for none.
    static int StateIndex(const QTreeWidgetItem* node);
    static void SetStateIndex(QTreeWidgetItem* node, int index);

    QString GetLinkValue(const QTreeWidgetItem* node, const QString& href) const;
    // `linkRect` is in viewport coordinates.
    void ActivateLink(const QString& href, QTreeWidgetItem* node, const QRect& linkRect);
    void SetLinkValue(const QString& href, const QString& value);
    void AdvanceToNextLink();
    // Nested: redrawing stops at the first lock and the whole control repaints at the last unlock.
    void LockRedraw();
    void UnlockRedraw();

    int FocusedLink() const { return focusedLink_; }
    void SetFocusedLink(int index);
    bool Editing() const { return editing_; }
    // The node's text laid out where it is painted (viewport coordinates), for hit tests.
    ts::ParHtmlLayout NodeLayout(const QTreeWidgetItem* node) const;
    QRect LinkRect(const QTreeWidgetItem* node, int linkIndex) const;

    QMenu* ParamMenu() const { return menu_; }
    TPopupEdit* PopupEdit() const { return edit_; }
    TPopupMaskEdit* PopupMaskEdit() const { return maskEdit_; }
    TPopupSpinEdit* PopupSpinEdit() const { return spinEdit_; }
    TPopupListBox* PopupListBox() const { return listBox_; }
    TPopupDatePicker* PopupDatePicker() const { return datePicker_; }

    bool AdvanceOnReturn() const { return advanceOnReturn_; }
    void SetAdvanceOnReturn(bool value) { advanceOnReturn_ = value; }
    bool EditAutoSize() const { return editAutoSize_; }
    void SetEditAutoSize(bool value) { editAutoSize_ = value; }
    QString EmptyParam() const { return emptyParam_; }
    void SetEmptyParam(const QString& value) { emptyParam_ = value; }
    ts::ImageList* StateImages() const { return stateImages_; }
    void SetStateImages(ts::ImageList* images);
    // The state image's rectangle of a node in viewport coordinates; empty without one.
    QRect StateImageRect(const QTreeWidgetItem* node) const;
    bool Dragging() const { return state() == DraggingState; }
    ts::ImageList* HTMLImages() const { return htmlImages_; }
    void SetHTMLImages(ts::ImageList* images);
    bool Hover() const { return hover_; }
    void SetHover(bool value) { SetVisual(hover_, value); }
    QColor HoverColor() const { return hoverColor_; }
    void SetHoverColor(const QColor& value) { SetVisual(hoverColor_, value); }
    QColor HoverFontColor() const { return hoverFontColor_; }
    void SetHoverFontColor(const QColor& value) { SetVisual(hoverFontColor_, value); }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    int LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(int value);
    QColor ParamColor() const { return paramColor_; }
    void SetParamColor(const QColor& value) { SetVisual(paramColor_, value); }
    bool ParamHint() const { return paramHint_; }
    void SetParamHint(bool value) { paramHint_ = value; }
    bool ParamListSorted() const { return paramListSorted_; }
    void SetParamListSorted(bool value) { paramListSorted_ = value; }
    QColor SelectionColor() const { return selectionColor_; }
    void SetSelectionColor(const QColor& value) { SetVisual(selectionColor_, value); }
    QColor SelectionFontColor() const { return selectionFontColor_; }
    void SetSelectionFontColor(const QColor& value) { SetVisual(selectionFontColor_, value); }
    bool ShowSelection() const { return showSelection_; }
    void SetShowSelection(bool value) { SetVisual(showSelection_, value); }
    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& value) { SetVisual(shadowColor_, value); }
    int ShadowOffset() const { return shadowOffset_; }
    void SetShadowOffset(int value) { SetVisual(shadowOffset_, value); }
    bool ShowFocusBorder() const { return showFocusBorder_; }
    void SetShowFocusBorder(bool value) { SetVisual(showFocusBorder_, value); }
    // Expand buttons before rows that have children.
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool value) { SetVisual(showButtons_, value); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    QString Version() const;
    void SetVersion(const QString&) {}

    TatParamTreeViewClickEvent OnParamPrepare;
    TatParamTreeViewEditEvent OnParamEditStart;
    TatParamTreeViewClickEvent OnParamClick;
    TatParamTreeViewPopupEvent OnParamPopup;
    TatParamTreeViewPopupEvent OnParamList;
    TatParamTreeViewEditEvent OnParamQuery;
    TParamCustomEditEvent OnParamCustomEdit;
    TatParamTreeViewEditEvent OnParamEditDone;
    TatParamTreeViewSelectEvent OnParamSelect;
    TatParamTreeViewChangedEvent OnParamChanged;
    TatParamTreeViewSelectEvent OnParamEnter;
    TatParamTreeViewSelectEvent OnParamExit;
    TatParamTreeViewHintEvent OnParamHint;

    // Draws one row's text; called by the row delegate.
    void PaintNode(QPainter& painter, const QTreeWidgetItem* node) const;
    QSize NodeSize(const QTreeWidgetItem* node) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    template <typename T> void SetVisual(T& field, const T& value) {
        field = value;
        viewport()->update();
    }
    void Relayout();
    int IndentLeft(const QTreeWidgetItem* node) const;
    int TextLeft(const QTreeWidgetItem* node) const;
    int TextRight() const;
    QRect TextRect(const QTreeWidgetItem* node) const;
    ts::ParHtmlOptions LayoutOptions() const;
    QString PrepareValue(QTreeWidgetItem* node, const QString& href, QString value);
    void ShowMenu(QTreeWidgetItem* node, const QString& href, const QString& props,
                  const QRect& linkRect);
    void ShowList(QTreeWidgetItem* node, const QString& href, const QString& value,
                  const QString& props, const QRect& linkRect);
    void OpenEditor(QTreeWidgetItem* node, const QString& linkClass, const QString& href,
                    const QString& value, const QString& props, const QRect& linkRect);
    QStringList LinkOptions(const QString& props) const;
    // Lets the owner fill or change the options; false when it vetoes the popup.
    bool OfferOptions(const TatParamTreeViewPopupEvent& event, QTreeWidgetItem* node,
                      const QString& href, QStringList& options);
    void BuildMenu(const QStringList& options);
    void ChooseMenuItem(const QString& caption);
    // Steps shared by every commit path: announce, replace the link's text, report a change.
    void WriteLinkValue(QTreeWidgetItem* node, const QString& href, const QString& announced,
                        const QString& stored);
    void BindEditor(ts::InplaceEditorLink& link);
    void UpdateHover(const QPoint& pos);
    void LeaveHover();
    void ShowLinkHint(const QPoint& pos, const QPoint& globalPos);
    int AbsoluteIndex(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* NodeAtAbsoluteIndex(int index) const;

    bool advanceOnReturn_ = false;
    bool editAutoSize_ = false;
    QString emptyParam_ = QStringLiteral("?");
    QPointer<ts::ImageList> htmlImages_;
    QPointer<ts::ImageList> stateImages_;
    bool hover_ = true;
    QColor hoverColor_ = QColor(0x00, 0x80, 0x00);
    QColor hoverFontColor_ = Qt::white;
    int itemHeight_ = 16;
    int lineSpacing_ = 0;
    QColor paramColor_ = QColor(0x00, 0x80, 0x00);
    bool paramHint_ = false;
    bool paramListSorted_ = false;
    QColor selectionColor_;
    QColor selectionFontColor_;
    bool showSelection_ = false;
    QColor shadowColor_ = QColor(0x80, 0x80, 0x80);
    int shadowOffset_ = 1;
    bool showFocusBorder_ = true;
    bool wordWrap_ = true;
    bool showButtons_ = true;

    int focusedLink_ = 0;
    bool editing_ = false;
    QString menuHref_;
    bool mousePressed_ = false;
    QPersistentModelIndex pressedCheckNode_;
    int pressedCheck_ = -1;
    QRect pressedCheckRect_;
    QPersistentModelIndex hoverNode_;
    int hoverLink_ = -1;
    QRect hoverRect_;
    QString lastEnteredHref_;
    int lastEnteredNode_ = -1;
    bool handCursor_ = false;
    QCursor savedCursor_;
    int redrawLock_ = 0;

    QMenu* menu_;
    TPopupEdit* edit_;
    TPopupMaskEdit* maskEdit_;
    TPopupSpinEdit* spinEdit_;
    TPopupListBox* listBox_;
    TPopupDatePicker* datePicker_;
};
