// What a pick or an inline edit on a link of the query tree does to the model.
#include "atVisualQuery.h"

#include "Exception.h"
#include "Interaction.h"
#include "ParHtmlMarkup.h"
#include "QueryWords.h"
#include "TextCompare.h"
#include "Variant.h"
#include "atParamTreeView.h"

#include <QScopedValueRollback>
#include <QTreeWidgetItem>

namespace {

const QString kOperatorWords = QStringLiteral(
    "equal,           different,       greater than,    less than,       greater or equal,"
    "less or equal,   like,            starting with,   ending with,     containning,     ");
const QStringList kOperators = {"=", "<>", ">", "<", ">=", "<=", "LIKE", "STARTS", "ENDS",
                                "CONTAINS"};

// The operator whose word is `word`; empty when the word is not listed.
QString OperatorOfWord(const QString& word) {
    const qsizetype at = kOperatorWords.indexOf(word + u',');
    return at < 0 ? QString() : kOperators.value(at / 17);
}

TatSQLGroupFunction GroupFunctionOf(const QString& value) {
    const struct {
        const char* word;
        TatSQLGroupFunction function;
    } words[] = {{"Bring", agfNone}, {"Count", agfCount}, {"Sum", agfSum},
                 {"Maximum", agfMax}, {"Minimum", agfMin}, {"Average", agfAvg}};
    const QString first = value.section(u' ', 0, 0, QString::SectionSkipEmpty);
    for (const auto& w : words) {
        if (first == QLatin1String(w.word))
            return w.function;
    }
    return agfNone;
}

TatConditionType NewConditionType(const QString& value) {
    if (value.contains(u"parametric"))
        return ctParamCompare;
    if (value.contains(u"specific"))
        return ctValueCompare;
    if (value.contains(u"another"))
        return ctFieldCompare;
    if (value.contains(u"expression"))
        return ctCustomExpr;
    return ctSubConditions;
}

QString ValueText(const TatSQLCondition& c) { return ts::VarToStr(c.Value()); }

bool IncompleteCondition(const TatSQLCondition& c) {
    switch (c.ConditionType()) {
    case ctCustomExpr:
        return c.Expression().isEmpty();
    case ctValueCompare:
    case ctFieldCompare:
    case ctParamCompare:
        return c.FieldAlias().isEmpty() || c.Operator().isEmpty() || ValueText(c).isEmpty();
    default:
        return false;
    }
}

// The first parameter name free in `model`: the alias, else the alias with 1, 2, ...
QString FreeParamName(const TatMetaSQL& model, const QString& alias) {
    QString name = alias;
    for (int k = 1; model.Params().FindParam(name); ++k)
        name = alias + QString::number(k);
    return name;
}

} // namespace

ts::TPersistent* TatVisualQuery::FindUndefinedItem(ts::TPersistent* object) {
    if (auto* collection = dynamic_cast<ts::TCollectionBase*>(object)) {
        for (int i = 0; i < collection->Count(); ++i) {
            if (ts::TPersistent* found = FindUndefinedItem(collection->BaseItem(i)))
                return found;
        }
        return nullptr;
    }
    if (auto* table = dynamic_cast<TatSqlTable*>(object)) {
        if (table->TableName().isEmpty() || table->TableAlias().isEmpty())
            return table;
        TatSQLJoin* join = table->LinkingJoin();
        return join ? FindUndefinedItem(&join->JoinConditions()) : nullptr;
    }
    if (auto* field = dynamic_cast<TatSqlField*>(object)) {
        const bool incomplete =
            field->FieldAlias().isEmpty() || field->DisplayLabel().isEmpty() ||
            (field->ExpressionType() == etCustomExpr && field->FieldExpression().isEmpty());
        return incomplete ? field : nullptr;
    }
    if (auto* base = dynamic_cast<TatSqlBaseField*>(object))
        return base->FieldAlias().isEmpty() ? base : nullptr;
    if (auto* condition = dynamic_cast<TatSQLCondition*>(object)) {
        if (condition->ConditionType() == ctSubConditions)
            return FindUndefinedItem(&condition->SubConditions());
        return IncompleteCondition(*condition) ? condition : nullptr;
    }
    if (auto* param = dynamic_cast<TatParamDef*>(object)) {
        if (param->Caption().isEmpty())
            return param;
        switch (param->ParamType()) {
        case ptFreeEdit:
        case ptDistinctList:
        case ptQueryList:
            return param->Name().isEmpty() ? param : nullptr;
        case ptChooseList:
        case ptCheckList:
            return FindUndefinedItem(&param->ListItems());
        default:
            return nullptr;
        }
    }
    if (auto* listItem = dynamic_cast<TatParamListItem*>(object)) {
        if (listItem->Index() > 0 && listItem->Text().isEmpty())
            return listItem;
        return FindUndefinedItem(&listItem->ParamValues());
    }
    if (auto* value = dynamic_cast<TatParamValue*>(object))
        return value->ParamName().isEmpty() || value->ParamValue().isEmpty() ? value : nullptr;
    return nullptr;
}

void TatVisualQuery::LinkValueChanged(QTreeWidgetItem* node, const QString& href,
                                      const QString& oldvalue, const QString& newvalue) {
    const QString value =
        newvalue.isEmpty() || newvalue == u"undefined" ? QString() : ts::DecodeEntities(newvalue);
    if (changeGuard_)
        return;
    QScopedValueRollback guard(changeGuard_, true);
    while (node && !NodeObject(node) && node->parent())
        node = node->parent();
    ts::TPersistent* item = NodeObject(node);
    ts::TPersistent* container = node ? NodeObject(node->parent()) : nullptr;

    ts::TPersistent* changed = href == u"NEW" ? AddNewItem(container, value)
                                              : ChangeLink(item, href, value);
    if (changed) {
        RebuildTree(changed);
        UpdateLayout();
    }
    if (OnTreeViewParamChanged) {
        // The rebuild replaced the rows: the selected one now carries the item.
        QTreeWidgetItem* row = changed && tree_ ? tree_->currentItem() : node;
        OnTreeViewParamChanged(tree_, row, href, oldvalue, value, changed, container);
    }
    if (!FindUndefinedItem(container))
        ScheduleApply();
}

ts::TPersistent* TatVisualQuery::ChangeLink(ts::TPersistent* item,
                                            const QString& href, const QString& value) {
    using namespace querywords;
    TatMetaSQL& model = *CurrentMetaSqlDef()->MetaSql();
    const QString decoded = ts::DecodeEntities(value);
    auto* table = dynamic_cast<TatSqlTable*>(item);
    auto* field = dynamic_cast<TatSqlField*>(item);
    auto* condition = dynamic_cast<TatSQLCondition*>(item);
    auto* param = dynamic_cast<TatParamDef*>(item);
    auto* listItem = dynamic_cast<TatParamListItem*>(item);
    auto* assignment = dynamic_cast<TatParamValue*>(item);
    auto* baseField = dynamic_cast<TatSqlBaseField*>(item);

    if (href == u"TIT") {
        if (auto* def = dynamic_cast<TatMetaSqlDef*>(item)) {
            def->SetTitle(value);
            return def;
        }
    } else if (href == u"TNAM" && table) {
        const QString oldName = table->TableName();
        table->SetTableName(value);
        const QString alias = table->StoredTableAlias();
        if (alias.isEmpty() || ts::SameText(alias, value) || ts::SameText(alias, oldName))
            table->RenameAlias(value);
        AddTableFields(*table, oldName, value);
    } else if (href == u"TALI" && table) {
        const QString oldPrefix = table->TableAlias() + fieldAliasSeparator_;
        if (qualifiedFieldAliases_ && autoUpdateFieldAliases_) {
            QList<TatSqlField*> renamed;
            for (TatSqlField& f : model.SQLFields()) {
                if (f.FieldAlias().startsWith(oldPrefix, Qt::CaseInsensitive))
                    renamed << &f;
            }
            for (TatSqlField* f : renamed)
                f->RenameFieldAlias(value + fieldAliasSeparator_ +
                                    f->FieldAlias().mid(oldPrefix.size()));
        }
        table->RenameAlias(value);
    } else if (href == u"JOIN" && table) {
        if (TatSQLJoin* join = table->LinkingJoin())
            join->SetLinkType(value == u"after"    ? altLeftJoin
                              : value == u"before" ? altRightJoin
                                                   : altInnerJoin);
    } else if (href == u"CFLD" && condition) {
        const TatSqlField* picked = condition->MetaSQL()
                                        ? condition->MetaSQL()->SQLFields().FindByDisplayLabel(value)
                                        : nullptr;
        const QString alias = picked ? picked->FieldAlias() : QString();
        condition->SetFieldAlias(alias);
        if (condition->ConditionType() == ctParamCompare && ValueText(*condition).isEmpty())
            condition->SetValue(FreeParamName(model, alias));
    } else if (href == u"CFL2" && condition) {
        const TatSqlField* picked = model.SQLFields().FindByDisplayLabel(value);
        condition->SetValue(picked ? picked->FieldAlias() : QString());
    } else if (href == u"COPR" && condition) {
        condition->SetOperator(OperatorOfWord(value));
    } else if (href == u"FNAM" && field) {
        const QString oldName = field->FieldName();
        field->SetFieldName(value);
        const ts::TStrings names = TableFieldNames(model, field->TableAlias());
        for (int i = 0; i < names.Count(); ++i) {
            if (ts::SameText(names.Strings(i), value))
                field->SetDataType(static_cast<ts::TFieldType>(names.Objects(i)));
        }
        const QString alias = field->FieldAlias();
        if (alias.isEmpty() || ts::SameText(alias, value) || ts::SameText(alias, oldName))
            field->RenameFieldAlias(value);
    } else if (href == u"FALI" && field) {
        field->RenameFieldAlias(value);
    } else if (href == u"FDSP" && field) {
        field->SetDisplayLabel(value);
    } else if (href == u"FTAL" && field) {
        const qsizetype at = value.indexOf(QStringLiteral(" as "));
        field->SetTableAlias(at < 0 ? QString() : value.mid(at + 4));
    } else if (href == u"FKND" && field) {
        field->SetGroupFunction(GroupFunctionOf(value));
    } else if (href == u"FEXP" && field) {
        field->SetFieldExpression(decoded);
    } else if (href == u"CEXP" && condition) {
        condition->SetExpression(decoded);
    } else if (href == u"CVAL" && condition) {
        condition->SetValue(decoded);
    } else if (href == u"CPAR" && condition) {
        condition->SetValue(value);
    } else if (href == u"CLOG" && condition) {
        condition->SetConditionType(ts::SameText(value, u"True") ? ctTrueExpr : ctFalseExpr);
    } else if (href == u"CTYP" && condition) {
        if (value == u"parameter")
            condition->SetConditionType(ctParamCompare);
        else if (value == u"field")
            condition->SetConditionType(ctFieldCompare);
        else if (value == u"value")
            condition->SetConditionType(ctValueCompare);
        condition->SetValue(QString());
    } else if (href == u"SORT" && dynamic_cast<TatSQLOrderField*>(item)) {
        static_cast<TatSQLOrderField*>(item)->SetSortType(value == u"ascending" ? ortAscending
                                                                                : ortDescending);
    } else if (href == u"PNAM" && param) {
        if (!param->Caption().isEmpty() && param->Caption() != param->Name()) {
            param->SetName(value);
        } else {
            param->SetName(value);
            param->SetCaption(value);
            RecreateParamEditors();
        }
    } else if (href == u"PNAM" && assignment) {
        assignment->SetParamName(value);
    } else if (href == u"PVAL" && assignment) {
        assignment->SetParamValue(value);
    } else if (href == u"ITEM" && listItem) {
        listItem->SetText(value);
        RecreateParamEditors();
    } else if (href == u"PKND" && param) {
        FreeParamEditors();
        const qsizetype kind = ParamKindChoices().indexOf(value);
        if (kind >= 0)
            param->SetParamType(static_cast<TatParamType>(ptFreeEdit + kind));
        CreateParamEditors();
    } else if (href == u"PCAP" && param) {
        param->SetCaption(value);
        RecreateParamEditors();
    } else if (href == u"FLD" && baseField && !field) {
        if (const TatSqlField* picked = model.SQLFields().FindByDisplayLabel(value))
            baseField->SetFieldAlias(picked->FieldAlias());
    } else if (href == u"CNT" && condition) {
        ChangeConnector(*condition, value);
    } else if (href == u"QUERY" && param) {
        EditListQuery(*param);
    }
    if (condition)
        model.UpdateParams();
    return item == NewItemMarker() ? nullptr : item;
}

ts::TPersistent* TatVisualQuery::AddNewItem(ts::TPersistent* container, const QString& value) {
    if (ts::TPersistent* incomplete = FindUndefinedItem(container)) {
        RebuildTree(incomplete);
        ts::DefaultInteraction().ShowInformation(
            QStringLiteral("You must complete the undefined item definition to add new one"));
        return nullptr;
    }
    TatMetaSQL& model = *CurrentMetaSqlDef()->MetaSql();
    if (auto* tables = dynamic_cast<TatSQLTables*>(container)) {
        TatSqlTable& table = tables->Add();
        if (value == u"Table linked to another") {
            TatSQLJoin& join = model.TableJoins().Add();
            join.SetLinkType(altLeftJoin);
            TatSQLCondition& c = join.JoinConditions().Add();
            c.SetConditionType(ctFieldCompare);
            c.SetOperator(QStringLiteral("="));
            c.SetValue(QString());
        }
        return &table;
    }
    if (auto* fields = dynamic_cast<TatSQLFields*>(container)) {
        TatSqlField& field = fields->Add();
        if (value != u"Single field") {
            field.SetExpressionType(etCustomExpr);
            field.SetFieldExpression(QString());
        }
        return &field;
    }
    if (auto* groups = dynamic_cast<TatSQLGroupFields*>(container))
        return &groups->Add();
    if (auto* orders = dynamic_cast<TatSQLOrderFields*>(container))
        return &orders->Add();
    TatSQLConditions* conditions = dynamic_cast<TatSQLConditions*>(container);
    if (auto* group = dynamic_cast<TatSQLCondition*>(container))
        conditions = &group->SubConditions();
    if (auto* table = dynamic_cast<TatSqlTable*>(container)) {
        TatSQLJoin* join = table->LinkingJoin();
        if (!join)
            throw ts::Exception(QStringLiteral("Table join handling failure"));
        conditions = &join->JoinConditions();
    }
    if (conditions) {
        TatSQLCondition& c = conditions->Add();
        c.SetConditionType(NewConditionType(value));
        c.SetExpression(QString());
        c.SetFieldAlias(QString());
        c.SetOperator(QStringLiteral("="));
        c.SetValue(QString());
        return &c;
    }
    if (auto* params = dynamic_cast<TatParamDefs*>(container))
        return &params->Add();
    if (auto* param = dynamic_cast<TatParamDef*>(container)) {
        if (param->ParamType() == ptChooseList || param->ParamType() == ptCheckList)
            return &param->ListItems().Add();
        return nullptr;
    }
    if (auto* listItem = dynamic_cast<TatParamListItem*>(container)) {
        TatParamValue& assignment = listItem->ParamValues().Add();
        assignment.SetText(QStringLiteral("="));
        return &assignment;
    }
    return nullptr;
}

void TatVisualQuery::ChangeConnector(TatSQLCondition& condition, const QString& value) {
    auto* conditions = static_cast<TatSQLConditions*>(condition.Collection());
    if (!conditions)
        return;
    const TatLogicalOper current = conditions->LogicalOper();
    const TatLogicalOper oper = value.contains(u"And") ? lgAnd
                                : value.contains(u"Or") ? lgOr
                                                        : current;
    if (oper != current && conditions->Count() >= 3 &&
        !ts::DefaultInteraction().Confirm(
            QStringLiteral("Confirm to change logical conector of the grouped conditions?")))
        return;
    conditions->SetLogicalOper(oper);
    condition.SetNegate(value == u"When not" || value == u"And not" || value == u"Or not");
}
