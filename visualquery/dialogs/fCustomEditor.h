#pragma once

#include "Exception.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TatMetaSQL;
class TatMetaSqlDef;
class TatVisualQuery;

namespace ts {
class TPersistent;
}

// The error a failed check raises: the dialog stays open and shows the message.
class EEditorCheckFailed : public ts::Exception {
public:
    explicit EEditorCheckFailed(const QString& message) : ts::Exception(message) {}
};

// Ends an OK handler quietly: the dialog stays open and shows nothing.
class EEditorAborted : public ts::Exception {
public:
    EEditorAborted() : ts::Exception(QString()) {}
};

// Base of the builder's modal dialogs: a hidden title panel, an info panel with the dialog's
// explanation, rows of label and control, and the Ok/Cancel bar. It knows the query definition
// being edited and the visual query that supplies colours and the schema. Enter moves to the next
// control; combo boxes search their items as the user types; OK runs every control's enter and
// exit handlers before the subclass checks its input with FailIf and writes the model.
class TfmCustomEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 20;
    static constexpr int kInfoBorder = 6;
    static constexpr int kRowHeight = 29;
    static constexpr int kBarHeight = 40;
    static constexpr int kControlWidth = 205;

    explicit TfmCustomEditor(QWidget* parent = nullptr);
    ~TfmCustomEditor() override;

    TatMetaSqlDef* MetaSqlDef() const { return metaSqlDef_; }
    void SetMetaSqlDef(TatMetaSqlDef* def) { metaSqlDef_ = def; }
    TatVisualQuery* VisualQuery() const;
    void SetVisualQuery(TatVisualQuery* visualQuery);
    // The query being edited: the definition's model.
    TatMetaSQL& MetaSQL() const;
    // What the caller handed in; after OK, the item the dialog created.
    ts::TPersistent* EditedObject() const { return editedObject_; }
    virtual void SetEditedObject(ts::TPersistent* object) { editedObject_ = object; }

    QWidget* pnTitle() const { return pnTitle_; }
    QWidget* pnInfo() const { return pnInfo_; }
    QLabel* lbInfo() const { return lbInfo_; }
    QPushButton* btOk() const { return btOk_; }
    QPushButton* btCancel() const { return btCancel_; }

    // When `condition` holds: focuses `control` and ends the OK handler with `message`, its
    // "%s" replaced by the control's text. The dialog stays open.
    void FailIf(bool condition, const QString& message, QWidget* control);
    // A new model, owned by the dialog, read from `sql`; import errors pass on.
    TatMetaSQL* ParseToMetaSQL(const QString& sql);
    // The schema's table names, or a table's columns with their field types; the list stays as
    // it is without a visual query or schema component.
    void LoadTableNames(QComboBox& list);
    void LoadFieldNames(const QString& tableName, QComboBox& list);
    // The query's parameters, then the aliases of its data fields not listed yet; the typed
    // text stays chosen when it names one of them.
    void LoadParamsAndFields(QComboBox& combo);
    // Combo boxes with items and nothing chosen choose their first item.
    void SelectFirstItems();
    // Completes or selects an item for a typed character or Backspace; true when the key was
    // used.
    bool ComboIncrementalSearch(QComboBox& combo, const QKeyEvent& key);

protected:
    // Controls of the rows. An editable combo box takes typed text as it is: the incremental
    // search completes it, nothing inserts it into the list.
    static QComboBox* NewComboBox(const QString& name, bool editable);
    static QLineEdit* NewEdit(const QString& name);
    void SetInfoText(const QString& text);
    // A row of a label and controls; they are laid out in the order they are added and keep
    // the given width (the control column's for a single control).
    QLabel* AddRow(const QString& label, QWidget* control);
    QLabel* AddRow(const QString& label, std::initializer_list<std::pair<QWidget*, int>> controls);
    // A row whose widget spans the label and control columns and keeps its own width.
    void AddWideRow(QWidget* widget);
    void SetEnterHandler(QWidget* control, std::function<void()> handler);
    void SetExitHandler(QWidget* control, std::function<void()> handler);
    // Runs a control's handler; an error it raises (the schema failing to answer) is shown and
    // the dialog goes on.
    static void Guarded(const std::function<void()>& handler);
    // The width of the control column, for dialogs whose rows need more.
    void SetControlColumnWidth(int width) { controlWidth_ = width; }

    // Runs when the dialog shows: subclasses fill their lists after calling the base.
    virtual void FormShow();
    // The OK handler: subclasses call the base, check with FailIf, then write the model.
    virtual void btOkClick();

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ControlHandlers {
        QWidget* control;
        std::function<void()> onEnter;
        std::function<void()> onExit;
    };

    void OkClicked();
    void FitToContents();
    void ApplyColours();
    ControlHandlers* HandlersOf(QObject* widget);

    TatMetaSqlDef* metaSqlDef_ = nullptr;
    QPointer<TatVisualQuery> visualQuery_;
    ts::TPersistent* editedObject_ = nullptr;
    int controlWidth_ = kControlWidth;
    std::vector<ControlHandlers> controls_;

    QWidget* pnTitle_;
    QWidget* pnInfo_;
    QLabel* lbInfo_;
    QWidget* rows_;
    QGridLayout* rowsLayout_;
    int rowCount_ = 0;
    QPushButton* btOk_;
    QPushButton* btCancel_;
};

// Runs `dialog` modally with its top-left corner at (left, top) for the query definition and
// visual query; unless it is cancelled, `object` becomes the item it created. Returns `object`.
ts::TPersistent* ExecuteEditor(TfmCustomEditor& dialog, int left, int top, ts::TPersistent*& object,
                               TatMetaSqlDef* def, TatVisualQuery* visualQuery);

// The same with a new dialog of class T, released afterwards.
template <class T>
ts::TPersistent* ExecuteEditor(int left, int top, ts::TPersistent*& object, TatMetaSqlDef* def,
                               TatVisualQuery* visualQuery) {
    T dialog;
    return ExecuteEditor(dialog, left, top, object, def, visualQuery);
}
