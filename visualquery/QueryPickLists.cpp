// The pick lists of the query tree's menu links.
#include "atVisualQuery.h"

#include "Interaction.h"
#include "QueryWords.h"
#include "TextCompare.h"
#include "atDatabase.h"

#include <QTreeWidgetItem>
#include <algorithm>

namespace {

const QString kSubmenuMarker = QStringLiteral("#sm#");

// Name lists sort as string lists do by default: ignoring case, the same everywhere.
void SortIgnoringCase(QStringList& list) {
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return ts::CompareText(a, b) < 0;
    });
}

QStringList TableFieldLabels(const TatMetaSQL& model, const QString& tableAlias) {
    QStringList labels;
    for (const TatSqlField& field : model.SQLFields()) {
        if (ts::SameText(field.TableAlias(), tableAlias))
            labels << field.DisplayLabel();
    }
    return labels;
}

// The data fields of the tables above `own` (all tables without one), under a heading per
// table when several tables take part.
QStringList FieldList(const TatMetaSQL& model, const TatSqlTable* own) {
    const int tables = model.SQLTables().Count();
    const bool headings = own ? tables > 2 : tables > 1;
    QStringList list;
    for (const TatSqlTable& table : model.SQLTables()) {
        if (&table == own)
            break;
        QStringList labels = TableFieldLabels(model, table.TableAlias());
        SortIgnoringCase(labels);
        if (!headings) {
            list << labels;
            continue;
        }
        list << QStringLiteral("%1 (%2)").arg(table.TableAlias(), table.TableName());
        for (const QString& label : labels)
            list << kSubmenuMarker + label;
    }
    return list;
}

} // namespace

void TatVisualQuery::FillLinkList(QTreeWidgetItem* node, const QString& href, QStringList& values,
                                  bool& doPopup) {
    using namespace querywords;
    ts::TPersistent* item = NodeObject(node);
    ts::TPersistent* container = node ? NodeObject(node->parent()) : nullptr;
    TatMetaSQL& model = *CurrentMetaSqlDef()->MetaSql();
    const auto* condition = dynamic_cast<const TatSQLCondition*>(item);
    const auto pretty = [this](const QStringList& names) {
        QStringList list;
        for (const QString& name : names)
            list << PrettyText(name);
        return list;
    };

    values.clear();
    if (href == u"NEW") {
        if (dynamic_cast<TatSQLTables*>(container))
            values = NewTableChoices();
        else if (dynamic_cast<TatSQLFields*>(container))
            values = NewFieldChoices();
        else if (dynamic_cast<TatSQLConditions*>(container) ||
                 dynamic_cast<TatSQLCondition*>(container) || dynamic_cast<TatSqlTable*>(container))
            values = NewConditionChoices();
    } else if (href == u"CNT") {
        values = condition && condition->Index() > 0 ? LaterConnectors() : FirstConnectors();
    } else if (href == u"CFLD" && condition && condition->OwnerJoin()) {
        values = TableFieldLabels(model, condition->OwnerJoin()->ForeignTableAlias());
    } else if (href == u"CFLD" || href == u"CFL2" || href == u"FLD") {
        values = FieldList(model, dynamic_cast<const TatSqlTable*>(container));
    } else if (href == u"COPR") {
        values = ComparisonWords();
    } else if (href == u"CLOG") {
        values = LogicalChoices();
    } else if (href == u"TNAM") {
        values = pretty(TableNameCache());
        SortIgnoringCase(values);
    } else if (href == u"JOIN") {
        values = JoinChoices();
    } else if (href == u"FKND") {
        values = GroupFunctionChoices();
    } else if (href == u"FTAL") {
        for (const TatSqlTable& table : model.SQLTables())
            values << QStringLiteral("%1 as %2").arg(PrettyText(table.TableName()),
                                                   PrettyText(table.TableAlias()));
    } else if (href == u"FNAM") {
        if (const auto* field = dynamic_cast<const TatSqlField*>(item)) {
            values = pretty(TableFieldNames(model, field->TableAlias()).Texts());
            SortIgnoringCase(values);
        }
    } else if (href == u"SORT") {
        values = SortChoices();
    } else if (href == u"PNAM") {
        for (const TatSqlParam& param : model.Params())
            values << PrettyText(param.Name());
    } else if (href == u"PKND") {
        values = ParamKindChoices();
    } else if (href == u"CTYP") {
        values = CompareKindChoices();
    }
    doPopup = !values.isEmpty();
    // An editor's name is one of the query's parameters: without any, the link says so.
    if (!doPopup && href == u"PNAM" && dynamic_cast<const TatParamDef*>(item))
        ts::DefaultInteraction().ShowInformation(
            QStringLiteral("The query has no parameter yet: add a condition that compares a "
                           "field to a parametric value, then choose its name here."));
    // Without a list the new item is made, or the list-query dialog opens, at once.
    if (!doPopup && (href == u"NEW" || href == u"QUERY"))
        LinkValueChanged(node, href, QString(), QString());
}

ts::TStrings TatVisualQuery::TableFieldNames(const TatMetaSQL& model, const QString& tableAlias) {
    ts::TStrings names;
    const TatSqlTable* table = tableAlias.isEmpty() ? nullptr : model.FindTable(tableAlias);
    if (!table || !database_)
        return names;
    QString tableName = table->TableName();
    for (const QString& cached : TableNameCache()) {
        if (ts::SameText(cached, tableName)) {
            tableName = cached;
            break;
        }
    }
    database_->RetrieveFieldNameList(tableName, names);
    return names;
}

const QStringList& TatVisualQuery::TableNameCache() {
    if (!tableNameCache_) {
        ts::TStrings names;
        if (database_)
            database_->RetrieveTablenameList(names);
        tableNameCache_ = names.Texts();
    }
    return *tableNameCache_;
}

void TatVisualQuery::ClearTableNameCache() { tableNameCache_.reset(); }
