#pragma once

#include "ClauseOptions.h"
#include "QueryHandle.h"
#include "QueryHistory.h"
#include "StringList.h"
#include "atMetaSqlDefs.h"

#include <functional>
#include <vector>

// What the editor needs from the builder it edits for.
class TQueryEditorHost {
public:
    virtual TatMetaSqlDef* CurrentMetaSqlDef() = 0;
    // The database's fields (names, types as objects) of the model's table with that alias.
    virtual ts::TStrings TableFieldNames(const TatMetaSQL& model, const QString& tableAlias) = 0;
    virtual QString PrettyText(const QString& s) const = 0;
    virtual bool AutoGrouping() const = 0;
    virtual bool QualifiedFieldAliases() const = 0;
    virtual bool AutoUpdateFieldAliases() const = 0;
    virtual const QString& FieldAliasSeparator() const = 0;
    // Parameter editors own controls: released before a change that may replace editors and
    // made again after it.
    virtual void FreeParamEditors() = 0;
    virtual void CreateParamEditors() = 0;

protected:
    ~TQueryEditorHost() = default;
};

// An entry of a section's Include menu.
struct TIncludeEntry {
    QString caption;
    QString tableMenu;   // the table submenu it stands in; empty for the menu itself
    TQueryHandle object; // what it includes; null for the entries that open a dialog
};

// Edits the builder's current definition, with no widgets: every change the tree, the menus
// and the dialogs make runs here as one user action that Undo takes back whole. Items are
// named by handles, checked before use: an action on an item that is gone is refused.
class TatQueryEditor {
public:
    explicit TatQueryEditor(TQueryEditorHost& host) : host_(host) {}

    TatMetaSqlDef& Definition() const { return *host_.CurrentMetaSqlDef(); }
    TatMetaSQL& Model() const { return *Definition().MetaSql(); }
    TQueryHandle HandleOf(const ts::TPersistent* object) const;
    ts::TPersistent* Resolve(const TQueryHandle& handle) const;

    // Runs `change` as the user action `name`. `change` returns the item to show, none when it
    // changed nothing (no step is kept then). While it runs InAction() is true.
    ts::TPersistent* Execute(const QString& name, const std::function<ts::TPersistent*()>& change);
    bool InAction() const { return actionDepth_ > 0; }

    // The user's actions; each returns the item to show, none when refused or nothing changed.
    ts::TPersistent* ChangeLink(const TQueryHandle& item, const QString& href,
                                const QString& value);
    struct NewItem {
        ts::TPersistent* created = nullptr;
        ts::TPersistent* incomplete = nullptr; // the item to complete first
    };
    NewItem AddNewItem(const TQueryHandle& container, const QString& value);
    ts::TPersistent* ToggleActive(const TQueryHandle& item);
    bool Delete(const TQueryHandle& item);
    ts::TPersistent* Move(const TQueryHandle& item, const TQueryHandle& onto);
    // The entries of the Include menu of a section, and what picking one does (`target` being
    // the section's collection or a group of conditions).
    std::vector<TIncludeEntry> IncludeEntries(TQuerySection section, TClauseOptions options) const;
    ts::TPersistent* Include(const TQueryHandle& target, const TIncludeEntry& entry);

    // The model side of an apply: the automatic grouping and the joins' tables. True when the
    // model changed.
    bool CompleteModel();
    // Gives joins of linked tables their primary table from their conditions; true when any
    // was set. Throws when a join's conditions link its table to two tables.
    bool ResolveJoinTables();
    // The first incomplete item in `object`, depth first; none when all are complete.
    static ts::TPersistent* FindUndefinedItem(ts::TPersistent* object);
    // The first incomplete item of the current definition, section by section; none when its
    // query can run.
    ts::TPersistent* FindUndefinedItem() const;
    // Fills the data fields with the columns of a table that got a name, inactive; once a table.
    void AddTableFields(TatSqlTable& table, const QString& oldName, const QString& newName);

    bool Undo();
    bool Redo();
    QString UndoName() const { return history_.UndoName(Definition()); }
    QString RedoName() const { return history_.RedoName(Definition()); }
    void ClearHistory() { history_.Clear(); }

    // After every action, undo and redo, with the item to show (none after undo and redo).
    std::function<void(ts::TPersistent* select)> OnChanged;

private:
    ts::TPersistent* ApplyLink(ts::TPersistent* item, const QString& href, const QString& value);
    ts::TPersistent* CreateItem(ts::TPersistent* container, const QString& value);
    void ChangeConnector(TatSQLCondition& condition, const QString& value);
    bool Restore(bool undo);

    TQueryEditorHost& host_;
    TQueryHistory history_;
    int actionDepth_ = 0;
};

// The name of the user action that gives the link `href` the value `value` ("Table Orders").
QString LinkActionName(const QString& href, const QString& value);
// The display name of an item in action names: a table's name, a field's label, ...
QString ItemActionName(const ts::TPersistent* item);
