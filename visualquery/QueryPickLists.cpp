// The pick lists of the query tree's menu links.
#include "QueryPickLists.h"

#include "QuerySentences.h"
#include "QueryWords.h"
#include "SchemaNames.h"
#include "TextCompare.h"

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

QStringList LinkChoices(const QString& href, const ts::TPersistent* item,
                        const ts::TPersistent* container, const TatMetaSQL& model,
                        TSchemaNames& schema, const TQueryTreeOptions& options) {
    using namespace querywords;
    const auto* condition = dynamic_cast<const TatSQLCondition*>(item);
    const auto pretty = [&options](const QStringList& names) {
        QStringList list;
        for (const QString& name : names)
            list << PrettyText(name, options);
        return list;
    };

    QStringList values;
    if (href == u"NEW") {
        if (dynamic_cast<const TatSQLTables*>(container))
            values = NewTableChoices();
        else if (dynamic_cast<const TatSQLFields*>(container))
            values = NewFieldChoices();
        else if (dynamic_cast<const TatSQLConditions*>(container) ||
                 dynamic_cast<const TatSQLCondition*>(container) ||
                 dynamic_cast<const TatSqlTable*>(container))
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
        values = pretty(schema.TableNames());
        SortIgnoringCase(values);
    } else if (href == u"JOIN") {
        values = JoinChoices();
    } else if (href == u"FKND") {
        values = GroupFunctionChoices();
    } else if (href == u"FTAL") {
        for (const TatSqlTable& table : model.SQLTables())
            values << QStringLiteral("%1 as %2").arg(PrettyText(table.TableName(), options),
                                                     PrettyText(table.TableAlias(), options));
    } else if (href == u"FNAM") {
        if (const auto* field = dynamic_cast<const TatSqlField*>(item)) {
            values = pretty(schema.TableFieldNames(model, field->TableAlias()).Texts());
            SortIgnoringCase(values);
        }
    } else if (href == u"SORT") {
        values = SortChoices();
    } else if (href == u"PNAM") {
        for (const TatSqlParam& param : model.Params())
            values << PrettyText(param.Name(), options);
    } else if (href == u"PKND") {
        values = ParamKindChoices();
    } else if (href == u"CTYP") {
        values = CompareKindChoices();
    }
    return values;
}
