#pragma once

#include "ClauseOptions.h"
#include "NamedHandler.h"
#include "NotifyEvent.h"
#include "QueryEditor.h"
#include "QueryTreeOptions.h"
#include "SchemaNames.h"
#include "StringList.h"
#include "atDatabase.h"
#include "atMetaSqlDefs.h"

#include <QFrame>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QMouseEvent;
class QMenu;
class QTimer;
class QTreeWidgetItem;
class TfmQueryEditor;

class TatParamTreeView;
namespace ts {
class ImageList;
}

using TVQTreeViewParamChangedEvent =
    std::function<void(QObject* Sender, QTreeWidgetItem* ANode, const QString& href,
                       const QString& oldvalue, const QString& newvalue, ts::TPersistent* obj,
                       ts::TPersistent* colobj)>;
using TNotifyObjectEvent = std::function<void(QObject* Sender, ts::TPersistent* AObject)>;

// A panel in which the user builds SELECT queries by clicking: the current query definition
// shows as a tree of sentences with links, parameter editors below it. Every change is applied
// 1500 ms after the last one: copied into TargetMetaSQL, announced, and put as SQL into
// TargetDataset through Database.
class TatVisualQuery : public QFrame, public TQueryEditorHost, public TatDefinitionsHost {
    Q_OBJECT
public:
    static constexpr int kApplyDelayMs = 1500;
    static constexpr int kPanelBorder = 5;

    explicit TatVisualQuery(QWidget* parent = nullptr);
    ~TatVisualQuery() override;

    // Properties.
    TatMetaSQL* TargetMetaSQL() const { return targetMetaSQL_; }
    void SetTargetMetaSQL(TatMetaSQL* value) { targetMetaSQL_ = value; }
    TatMetaSqlDefs& MetaSqlDefs() const { return *defs_; }
    void SetMetaSqlDefs(const TatMetaSqlDefs& defs) { defs_->Assign(defs); }
    TClauseOptions OptionsFor(TQuerySection section) const { return options_[section]; }
    void SetOptionsFor(TQuerySection section, TClauseOptions value);
    TClauseOptions OptionsForSourceTables() const { return options_[qsSourceTables]; }
    TClauseOptions OptionsForDataFields() const { return options_[qsDataFields]; }
    TClauseOptions OptionsForFilterConditions() const { return options_[qsFilterConditions]; }
    TClauseOptions OptionsForGroupingFields() const { return options_[qsGroupingFields]; }
    TClauseOptions OptionsForOrderingFields() const { return options_[qsOrderingFields]; }
    TClauseOptions OptionsForParameterEditors() const { return options_[qsParameterEditors]; }
    void SetOptionsForSourceTables(TClauseOptions v) { SetOptionsFor(qsSourceTables, v); }
    void SetOptionsForDataFields(TClauseOptions v) { SetOptionsFor(qsDataFields, v); }
    void SetOptionsForFilterConditions(TClauseOptions v) { SetOptionsFor(qsFilterConditions, v); }
    void SetOptionsForGroupingFields(TClauseOptions v) { SetOptionsFor(qsGroupingFields, v); }
    void SetOptionsForOrderingFields(TClauseOptions v) { SetOptionsFor(qsOrderingFields, v); }
    void SetOptionsForParameterEditors(TClauseOptions v) { SetOptionsFor(qsParameterEditors, v); }
    int ResizeHeight() const { return resizeHeight_; }
    void SetResizeHeight(int value) { resizeHeight_ = value; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& value);
    bool AutoAdjustHeight() const { return autoAdjustHeight_; }
    void SetAutoAdjustHeight(bool value);
    // A dataset: a ts::Query, or anything else that Database then refuses.
    QObject* TargetDataset() const { return targetDataset_; }
    void SetTargetDataset(QObject* value) { targetDataset_ = value; }
    bool AutoGrouping() const override { return autoGrouping_; }
    void SetAutoGrouping(bool value);
    bool AutoQueryOpen() const { return autoQueryOpen_; }
    void SetAutoQueryOpen(bool value);
    QColor EditorColor() const { return editorColor_; }
    void SetEditorColor(const QColor& value);
    bool ShowQueryTitle() const { return showQueryTitle_; }
    void SetShowQueryTitle(bool value);
    bool EditQueryTitle() const { return editQueryTitle_; }
    void SetEditQueryTitle(bool value);
    bool ParamEditorsReadOnly() const { return paramEditorsReadOnly_; }
    void SetParamEditorsReadOnly(bool value);
    bool ShowParamEditors() const { return showParamEditors_; }
    void SetShowParamEditors(bool value);
    TatDatabase* Database() const { return schema_.Database(); }
    void SetDatabase(TatDatabase* value);
    TatSQLSyntax SQLSyntax() const { return sqlSyntax_; }
    void SetSQLSyntax(TatSQLSyntax value);
    TSQLSyntaxConf& SyntaxConf() const { return *syntaxConf_; }
    void SetSyntaxConf(const TSQLSyntaxConf& value);
    bool DisablePrettyText() const { return disablePrettyText_; }
    void SetDisablePrettyText(bool value) { disablePrettyText_ = value; }
    bool QualifiedFieldAliases() const override { return qualifiedFieldAliases_; }
    void SetQualifiedFieldAliases(bool value);
    const QString& FieldAliasSeparator() const override { return fieldAliasSeparator_; }
    void SetFieldAliasSeparator(const QString& value);
    bool AutoUpdateFieldAliases() const override { return autoUpdateFieldAliases_; }
    void SetAutoUpdateFieldAliases(bool value) { autoUpdateFieldAliases_ = value; }
    QColor SelectionColor() const { return selectionColor_; }
    void SetSelectionColor(const QColor& value);
    QColor SelectionFontColor() const { return selectionFontColor_; }
    void SetSelectionFontColor(const QColor& value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);

    // Raised on every apply with the current model as Sender.
    const ts::NamedHandler<TNotifyEvent>& OnMetaSqlChange() const { return onMetaSqlChange_; }
    void SetOnMetaSqlChange(TNotifyEvent handler, const QString& methodName = {}) {
        onMetaSqlChange_ = {std::move(handler), methodName};
    }
    TVQTreeViewParamChangedEvent OnTreeViewParamChanged;
    TNotifyObjectEvent OnItemDeleting;
    TNotifyEvent OnItemDeleted;

    // Definitions and applying.
    TatMetaSqlDef* CurrentMetaSqlDef() override;
    void SwitchToDefinition(TatMetaSqlDef* def);
    void RefreshAll(bool apply);
    void ScheduleApply();
    void ApplyChanges();
    void UpdateLayout();
    // A list-query model of a parameter editor: never stored as a child.
    TatInternalMetaSql* CreateListQueryModel() override;

    // Parameter editors of the current definition: their controls under the tree, laid out in
    // rows, and the values they give the model's parameters before each apply.
    void RecreateParamEditors();
    void ApplyParamEditors();
    // Sets the named parameter from an editor's text; false when there is no such parameter or
    // the text switches it off.
    bool SetParamFromText(const QString& name, const QString& text);

    // Query-list commands.
    void NewQuery();
    void DuplicateQuery();
    void DeleteQuery();

    // The tree.
    void RebuildTree(const ts::TPersistent* select = nullptr);
    // What the tree's rows and sentences show, from the settings.
    TQueryTreeOptions TreeOptions() const;
    void FillLinkList(QTreeWidgetItem* node, const QString& href, QStringList& values,
                      bool& doPopup);
    // The database's table names, read on first use; cleared when Database is assigned.
    const QStringList& TableNameCache() { return schema_.TableNames(); }
    void ClearTableNameCache() { schema_.ClearTableNames(); }

    // Tree interaction: what links, clicks, keys, drags and the context menu do.
    enum TMenuMode { mmOwnRow = 0, mmInsert = 1 };
    void LinkValueChanged(QTreeWidgetItem* node, const QString& href, const QString& oldvalue,
                          const QString& newvalue);
    void ShowSectionMenu(TMenuMode mode);
    TMenuMode MenuMode() const { return menuMode_; }
    // What the entries of the Include menu add to: a section or a group of conditions.
    const TQueryHandle& IncludeTarget() const { return includeTarget_; }
    // Where menus and dialogs open: the bottom-left corner of the selected row's text, on screen.
    QPoint MenuPosition() const { return menuPosition_; }

    // The editing of the current definition, and its history.
    TatQueryEditor& Editor() const { return *editor_; }
    void Undo();
    void Redo();
    // Forgets the history of every definition (another database or query file).
    void ClearHistory();
    // "Undo <action>" and "Redo <action>", for the focus within the builder and the window's menu.
    QAction* UndoAction() const { return undoAction_; }
    QAction* RedoAction() const { return redoAction_; }

    // Inner parts, created with the window.
    void CreateInnerParts();
    // The apply timer's event: applies unless the tree is in the middle of a drag.
    void ApplyTimerElapsed();
    TatParamTreeView* TreeView() const { return tree_; }
    QMenu* PopupMenu() const { return popupMenu_; }
    QTimer* ApplyTimer() const { return applyTimer_; }
    QWidget* ParamEditorPanel() const { return paramPanel_; }

    // Form-resource reading.
    bool Loading() const override { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }
    void Loaded();
    void Assign(const TatVisualQuery& source);
    // Takes copies of `defs` in place of the current definitions, their models set up as the
    // control's own, and shows and applies the first one.
    void ReplaceDefinitions(const TatMetaSqlDefs& defs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the state an undo or redo reached and applies it when its query can run.
    void ShowHistoryStep();
    // A new model for a definition, named and configured as the control's own.
    TatInternalMetaSql* CreateDefinitionModel() override;
    void CreateParamEditors() override;
    void FreeParamEditors() override;
    void LayoutParamEditors();
    // Fills a list editor's combo box from its list query.
    void FillParamList(TatParamDef& def);
    void ToggleItemActive();
    void DeleteItem(QTreeWidgetItem* node);
    void BuildIncludeMenu();
    void IncludeItemClick(QAction* entry);
    void ComputeMenuPosition();
    // The section a row belongs to (its nearest heading), or -1 for the title and nested rows.
    int RowSection(const QTreeWidgetItem* node) const;
    // The dialog that edits list queries of parameter editors; created on first use.
    TfmQueryEditor* QueryListDialog();

    QString PrettyText(const QString& s) const override;
    ts::TStrings TableFieldNames(const TatMetaSQL& model, const QString& tableAlias) override;
    TatMetaSQL* FindStoredModel(const QString& name) const override;
    void DefinitionLeaving(const TatMetaSqlDef& def) override;
    void CreateParts();
    QWidget* CreateParamControl(TatParamDef& def);
    void ColourParamEditor(TatParamDef& def, bool active);
    bool ShowingWithWindow() const;
    void ForEachOwnedModel(const std::function<void(TatMetaSQL&)>& apply, bool createMissing);
    void ConfigureModel(TatMetaSQL& model) const;
    void ApplyToDataset(const QString& sql);
    void AttachTreeHandlers();
    ts::TPersistent* EditListQuery(TatParamDef& param);
    void EditorChanged();
    void UpdateHistoryActions();
    bool TreeMousePress(QMouseEvent* event);
    bool TreeKeyPress(QKeyEvent* event);
    void Accordion(QTreeWidgetItem* node);
    bool DropAllowed(const QTreeWidgetItem* target) const;
    void DropRow(QTreeWidgetItem* target);
    ts::TPersistent* RunIncludeDialog(const QString& caption, ts::TCollectionBase* target);

    QPointer<TatMetaSQL> targetMetaSQL_;
    std::unique_ptr<TatMetaSqlDefs> defs_;
    std::array<TClauseOptions, kQuerySectionCount> options_;
    int resizeHeight_ = 200;
    QColor color_;
    bool autoAdjustHeight_ = false;
    QPointer<QObject> targetDataset_;
    bool autoGrouping_ = true;
    bool autoQueryOpen_ = true;
    QColor editorColor_;
    bool showQueryTitle_ = true;
    bool editQueryTitle_ = true;
    bool paramEditorsReadOnly_ = false;
    bool showParamEditors_ = true;
    TSchemaNames schema_;
    TatSQLSyntax sqlSyntax_ = ssCustom;
    std::unique_ptr<TSQLSyntaxConf> syntaxConf_;
    bool disablePrettyText_ = false;
    bool qualifiedFieldAliases_ = false;
    QString fieldAliasSeparator_ = QStringLiteral("_");
    bool autoUpdateFieldAliases_ = false;
    QColor selectionColor_;
    QColor selectionFontColor_;
    int itemHeight_ = 20;
    ts::NamedHandler<TNotifyEvent> onMetaSqlChange_;

    TatMetaSqlDef* current_ = nullptr;
    bool loading_ = false;
    bool layoutGuard_ = false;
    bool accordionGuard_ = false;
    bool layoutQueued_ = false;
    bool changeGuard_ = false;
    bool applySuspended_ = false;
    TMenuMode menuMode_ = mmOwnRow;
    std::vector<TIncludeEntry> includeEntries_;
    TQueryHandle includeTarget_;
    int rebuilds_ = 0;
    QPoint menuPosition_;
    QPoint dragStart_;
    TfmQueryEditor* queryListDialog_ = nullptr;

    QWidget* topPanel_ = nullptr;
    TatParamTreeView* tree_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QTimer* applyTimer_ = nullptr;
    QWidget* paramPanel_ = nullptr;
    ts::ImageList* images_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    std::unique_ptr<TatQueryEditor> editor_;

};
