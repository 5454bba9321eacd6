// What a pick or an inline edit on a link of the query tree, or a new-item entry, does to the
// model.
#include "QueryEditor.h"

#include "Exception.h"
#include "Interaction.h"
#include "ParHtmlMarkup.h"
#include "QueryWords.h"
#include "TextCompare.h"
#include "Variant.h"

#include <QHash>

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

// What a new-item entry under `container` adds, for the action's name.
QString NewItemKind(const ts::TPersistent* container) {
    if (dynamic_cast<const TatSQLGroupFields*>(container))
        return QStringLiteral("group field");
    if (dynamic_cast<const TatSQLOrderFields*>(container))
        return QStringLiteral("order field");
    if (dynamic_cast<const TatParamDefs*>(container))
        return QStringLiteral("editor");
    if (dynamic_cast<const TatParamDef*>(container))
        return QStringLiteral("list item");
    if (dynamic_cast<const TatParamListItem*>(container))
        return QStringLiteral("parameter assignment");
    return QStringLiteral("item");
}

} // namespace

QString LinkActionName(const QString& href, const QString& value) {
    static const QHash<QString, QString> captions = {
        {"TIT", "Title"},          {"TNAM", "Table"},           {"TALI", "Table alias"},
        {"JOIN", "Join"},          {"CFLD", "Condition field"}, {"CFL2", "Compared field"},
        {"COPR", "Operator"},      {"FNAM", "Field"},           {"FALI", "Field alias"},
        {"FDSP", "Field label"},   {"FTAL", "Field table"},     {"FKND", "Field kind"},
        {"FEXP", "Expression"},    {"CEXP", "Expression"},      {"CVAL", "Value"},
        {"CPAR", "Parameter"},     {"CLOG", "Condition"},       {"CTYP", "Compare with"},
        {"SORT", "Sort"},          {"PNAM", "Parameter"},       {"PVAL", "Parameter value"},
        {"ITEM", "List item"},     {"PKND", "Editor kind"},     {"PCAP", "Editor caption"},
        {"FLD", "Field"},          {"CNT", "Connector"},        {"QUERY", "List query"}};
    constexpr int kLongest = 40;
    QString shown = value.simplified();
    if (shown.size() > kLongest)
        shown = shown.left(kLongest - 1) + QChar(0x2026);
    return QStringLiteral("%1 %2").arg(captions.value(href, href), shown).trimmed();
}

ts::TPersistent* TatQueryEditor::FindUndefinedItem(ts::TPersistent* object) {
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

ts::TPersistent* TatQueryEditor::FindUndefinedItem() const {
    TatMetaSQL& model = Model();
    for (ts::TPersistent* section : std::initializer_list<ts::TPersistent*>{
             &model.SQLTables(), &model.SQLFields(), &model.Conditions(), &model.GroupFields(),
             &model.OrderFields(), &Definition().ParamDefs()}) {
        if (ts::TPersistent* found = FindUndefinedItem(section))
            return found;
    }
    return nullptr;
}

ts::TPersistent* TatQueryEditor::ChangeLink(const TQueryHandle& handle, const QString& href,
                                            const QString& value) {
    ts::TPersistent* item = Resolve(handle);
    if (!item)
        return nullptr;
    return Execute(LinkActionName(href, value),
                   [&] { return ApplyLink(item, href, value); });
}

TatQueryEditor::NewItem TatQueryEditor::AddNewItem(const TQueryHandle& handle,
                                                   const QString& value) {
    ts::TPersistent* container = Resolve(handle);
    if (!container)
        return {};
    if (ts::TPersistent* incomplete = FindUndefinedItem(container))
        return {nullptr, incomplete};
    const QString kind = value.isEmpty() ? NewItemKind(container) : value.toLower();
    return {Execute(QStringLiteral("Add %1").arg(kind),
                    [&] { return CreateItem(container, value); }),
            nullptr};
}

ts::TPersistent* TatQueryEditor::ApplyLink(ts::TPersistent* item, const QString& href,
                                           const QString& value) {
    using namespace querywords;
    TatMetaSQL& model = Model();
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
        const QString alias = table->StoredTableAlias();
        // The alias is made unique while the table still has its old name: under the new one
        // the search would find the table itself, and a second copy of a table (a self-join)
        // would share the first one's alias.
        if (alias.isEmpty() || ts::SameText(alias, value) || ts::SameText(alias, oldName))
            table->RenameAlias(value);
        table->SetTableName(value);
        AddTableFields(*table, oldName, value);
    } else if (href == u"TALI" && table) {
        const QString oldPrefix = table->TableAlias() + host_.FieldAliasSeparator();
        if (host_.QualifiedFieldAliases() && host_.AutoUpdateFieldAliases()) {
            QList<TatSqlField*> renamed;
            for (TatSqlField& f : model.SQLFields()) {
                if (f.FieldAlias().startsWith(oldPrefix, Qt::CaseInsensitive))
                    renamed << &f;
            }
            for (TatSqlField* f : renamed)
                f->RenameFieldAlias(value + host_.FieldAliasSeparator() +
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
        const ts::TStrings names = host_.TableFieldNames(model, field->TableAlias());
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
            host_.FreeParamEditors();
            param->SetName(value);
            param->SetCaption(value);
            host_.CreateParamEditors();
        }
    } else if (href == u"PNAM" && assignment) {
        assignment->SetParamName(value);
    } else if (href == u"PVAL" && assignment) {
        assignment->SetParamValue(value);
    } else if (href == u"ITEM" && listItem) {
        host_.FreeParamEditors();
        listItem->SetText(value);
        host_.CreateParamEditors();
    } else if (href == u"PKND" && param) {
        host_.FreeParamEditors();
        const qsizetype kind = ParamKindChoices().indexOf(value);
        if (kind >= 0)
            param->SetParamType(static_cast<TatParamType>(ptFreeEdit + kind));
        host_.CreateParamEditors();
    } else if (href == u"PCAP" && param) {
        host_.FreeParamEditors();
        param->SetCaption(value);
        host_.CreateParamEditors();
    } else if (href == u"FLD" && baseField && !field) {
        if (const TatSqlField* picked = model.SQLFields().FindByDisplayLabel(value))
            baseField->SetFieldAlias(picked->FieldAlias());
    } else if (href == u"CNT" && condition) {
        ChangeConnector(*condition, value);
    } else {
        return nullptr;
    }
    if (condition)
        model.UpdateParams();
    return item;
}

ts::TPersistent* TatQueryEditor::CreateItem(ts::TPersistent* container, const QString& value) {
    TatMetaSQL& model = Model();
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

void TatQueryEditor::ChangeConnector(TatSQLCondition& condition, const QString& value) {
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
