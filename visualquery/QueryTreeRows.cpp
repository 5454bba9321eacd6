// Building the query tree from the current definition.
#include "QueryTreeRows.h"

#include "QueryEditor.h"
#include "QuerySentences.h"
#include "QueryTreeNodes.h"
#include "SentenceLookup.h"
#include "atParamTreeView.h"

namespace {

enum StateImage {
    kNoImage = 0, kUnchecked = 1, kChecked = 2, kTitleImage = 3, kHeadingImage = 4,
    kNewItemImage = 6, kNestedImage = 7, kListItemImage = 8, kAssignmentImage = 9
};

// Adds the rows of one model: the current definition's (main mode), or a query-list
// editor's query under its editor's row (nested mode: plain text, no items, no new entries).
class TreeRowWriter {
public:
    TreeRowWriter(TatParamTreeView& tree, const TatQueryEditor& editor,
                  const TQuerySentences& sentences, const TQueryTreeOptions& options, bool nested)
        : tree_(tree), editor_(editor), sentences_(sentences), options_(options),
          nested_(nested) {}

    void AddModel(TatMetaSQL& model, const QString& title, TatMetaSqlDef* def,
                  TatParamDefs* params, QTreeWidgetItem* parent) {
        if (!title.isEmpty() && options_.showQueryTitle) {
            const TClauseOptions options =
                options_.editQueryTitle ? ClauseBit(coVisible) | ClauseBit(coEditable) : 0;
            parent = AddRow(parent, options, kTitleImage, def, title);
        }
        AddSection(parent, qsSourceTables, "Source tables", &model.SQLTables(),
                   [&](QTreeWidgetItem* heading, TClauseOptions options) {
                       AddTables(model.SQLTables(), heading, options);
                   });
        AddSection(parent, qsDataFields, "Data fields", &model.SQLFields(),
                   [&](QTreeWidgetItem* heading, TClauseOptions options) {
                       for (TatSqlField& field : model.SQLFields()) {
                           if (!(field.Options() & FieldOptionBit(foHiddenFromUser)))
                               AddItem(heading, options, field);
                       }
                       AddNewEntry(heading, options, QStringLiteral("new field"));
                   });
        AddSection(parent, qsFilterConditions, "Filter conditions", &model.Conditions(),
                   [&](QTreeWidgetItem* heading, TClauseOptions options) {
                       AddConditions(model.Conditions(), heading, options);
                   });
        AddSection(parent, qsGroupingFields, "Grouping fields", &model.GroupFields(),
                   [&](QTreeWidgetItem* heading, TClauseOptions options) {
                       for (TatSQLGroupField& group : model.GroupFields())
                           AddItem(heading, options, group);
                       AddNewEntry(heading, options, QStringLiteral("new group field"));
                   });
        AddSection(parent, qsOrderingFields, "Ordering fields", &model.OrderFields(),
                   [&](QTreeWidgetItem* heading, TClauseOptions options) {
                       for (TatSQLOrderField& order : model.OrderFields())
                           AddItem(heading, options, order);
                       AddNewEntry(heading, options, QStringLiteral("new order field"));
                   });
        if (params)
            AddSection(parent, qsParameterEditors, "Parameter editors", params,
                       [&](QTreeWidgetItem* heading, TClauseOptions options) {
                           AddParamEditors(*params, heading, options);
                       });
    }

private:
    template <typename Fill>
    void AddSection(QTreeWidgetItem* parent, TQuerySection section, const char* name,
                    ts::TCollectionBase* collection, const Fill& fill) {
        const TClauseOptions options = options_.sections[section];
        if (!HasOption(options, coVisible))
            return;
        QTreeWidgetItem* heading = AddRow(parent, options, kHeadingImage, collection,
                                          QString::fromLatin1(name) + QStringLiteral("..."));
        fill(heading, options);
        if (nested_ && heading->childCount() == 0)
            delete heading;
    }

    void AddTables(TatSQLTables& tables, QTreeWidgetItem* heading, TClauseOptions options) {
        for (TatSqlTable& table : tables) {
            QTreeWidgetItem* row = AddItem(heading, options, table);
            if (!row)
                continue;
            if (const TatSQLJoin* join = table.LinkingJoin())
                AddConditions(join->JoinConditions(), row, options);
        }
        AddNewEntry(heading, options, QStringLiteral("new table"));
    }

    void AddConditions(TatSQLConditions& conditions, QTreeWidgetItem* parent,
                       TClauseOptions options) {
        for (TatSQLCondition& condition : conditions) {
            QTreeWidgetItem* row = AddItem(parent, options, condition);
            if (!row)
                continue;
            if (condition.ConditionType() == ctSubConditions)
                AddConditions(condition.SubConditions(), row, options);
            row->setExpanded(true);
        }
        AddNewEntry(parent, options, QStringLiteral("new condition"));
    }

    void AddParamEditors(TatParamDefs& params, QTreeWidgetItem* heading,
                         TClauseOptions options) {
        for (TatParamDef& param : params) {
            QTreeWidgetItem* row = AddItem(heading, options, param);
            if (!row)
                continue;
            if (param.ParamType() == ptQueryList) {
                if (TatMetaSQL* query = param.MetaSql())
                    TreeRowWriter(tree_, editor_, sentences_, options_, true)
                        .AddModel(*query, param.Caption(), nullptr, nullptr, row);
            } else if (param.ParamType() == ptChooseList || param.ParamType() == ptCheckList) {
                AddListItems(param, row, options);
            }
        }
        AddNewEntry(heading, options, QStringLiteral("new editor"));
    }

    // The first list item holds the values that always apply: it gets no row.
    void AddListItems(TatParamDef& param, QTreeWidgetItem* row, TClauseOptions options) {
        TatParamListItems& items = param.ListItems();
        for (int i = 1; i < items.Count(); ++i) {
            QTreeWidgetItem* itemRow = AddRow(row, options, kListItemImage, items.Items(i));
            for (TatParamValue& value : items[i].ParamValues())
                AddRow(itemRow, options, kAssignmentImage, &value);
            AddRow(itemRow, options, kNewItemImage, NewItemMarker(),
                   QStringLiteral("new parameter assignment"));
        }
        AddRow(row, options, kNewItemImage, NewItemMarker(),
               param.ParamType() == ptChooseList ? QStringLiteral("new choose item")
                                                 : QStringLiteral("new check item"));
    }

    // An item's row, or none for an inactive item of a nested tree.
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, TClauseOptions options,
                             ts::TPersistent& item) {
        const bool active = ItemActive(&item);
        if (nested_ && !active)
            return nullptr;
        const int image = !HasOption(options, coCheckBoxes) ? kNoImage
                          : active                          ? kChecked
                                                            : kUnchecked;
        return AddRow(parent, options, image, &item);
    }

    void AddNewEntry(QTreeWidgetItem* parent, TClauseOptions options, const QString& caption) {
        if (HasOption(options, coEditable) || HasOption(options, coInsertCustom))
            AddRow(parent, options, kNewItemImage, NewItemMarker(), caption);
    }

    QTreeWidgetItem* AddRow(QTreeWidgetItem* parent, TClauseOptions options, int image,
                            ts::TPersistent* obj, const QString& caption = {}) {
        if (nested_ && image == kNewItemImage)
            return nullptr;
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree_);
        QString text;
        if (nested_) {
            image = kNestedImage;
            text = sentences_.BuildSentence(caption, image, false, obj);
            if (HasOption(options, coEditable))
                text = QStringLiteral("<A HREF=\"QUERY\" CLASS=\"MENU\">") + text +
                       QStringLiteral("</A>");
            obj = nullptr;
        } else {
            text = sentences_.BuildSentence(caption, image, HasOption(options, coEditable), obj);
        }
        TatParamTreeView::SetNodeText(node, text);
        TatParamTreeView::SetStateIndex(node, image);
        SetNodeHandle(node, obj == NewItemMarker()
                                                ? TQueryHandle::NewEntry()
                                                : editor_.HandleOf(obj));
        return node;
    }

    TatParamTreeView& tree_;
    const TatQueryEditor& editor_;
    const TQuerySentences& sentences_;
    const TQueryTreeOptions& options_;
    bool nested_;
};

} // namespace

void WriteQueryTree(TatParamTreeView& tree, TatMetaSqlDef& def, const TatQueryEditor& editor,
                    const TQueryTreeOptions& options) {
    TatMetaSQL& model = *def.MetaSql();
    TSentenceLookup lookup(model);
    const TQuerySentences sentences(options, &lookup);
    TreeRowWriter(tree, editor, sentences, options, false)
        .AddModel(model, def.Title(), &def, &def.ParamDefs(), nullptr);
}
