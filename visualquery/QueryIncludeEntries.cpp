// The entries of the Include menus and what picking one does.
#include "QueryEditor.h"

#include "TextCompare.h"

namespace {

bool Hidden(const TatSqlField& f) { return bool(f.Options() & FieldOptionBit(foHiddenFromUser)); }

bool Listed(const TatSQLBaseFields& items, const QString& alias) {
    for (int i = 0; i < items.Count(); ++i) {
        if (ts::SameText(items.BaseField(i)->FieldAlias(), alias))
            return true;
    }
    return false;
}

} // namespace

std::vector<TIncludeEntry> TatQueryEditor::IncludeEntries(TQuerySection section,
                                                          TClauseOptions options) const {
    const bool editable = HasOption(options, coEditable);
    const bool custom = HasOption(options, coInsertCustom);
    TatMetaSQL& model = Model();
    std::vector<TIncludeEntry> entries;
    const auto add = [&](const QString& caption, const ts::TPersistent* object,
                         const TatSqlField* field = nullptr) {
        const TatSqlTable* table = field && field->ExpressionType() == etStandard
                                       ? model.FindTable(field->TableAlias())
                                       : nullptr;
        const QString tableMenu =
            table ? QStringLiteral("%1 (%2)").arg(table->TableName(), table->TableAlias())
                  : QString();
        entries.push_back({caption, tableMenu, object ? HandleOf(object) : TQueryHandle()});
    };
    const auto fieldLabel = [&model](const TatSqlBaseField& item) {
        const TatSqlField* field = model.SQLFields().FindField(item.FieldAlias());
        return field ? field->DisplayLabel() : item.FieldAlias();
    };

    switch (section) {
    case qsSourceTables:
        for (const TatSqlTable& table : model.SQLTables()) {
            if (editable && !table.Active())
                add(QStringLiteral("%1 (%2)").arg(table.TableName(), table.TableAlias()), &table);
        }
        if (custom)
            add(QStringLiteral("Table ..."), nullptr);
        break;
    case qsDataFields:
        for (const TatSqlField& field : model.SQLFields()) {
            if (editable && !field.Active() && !Hidden(field))
                add(field.DisplayLabel(), &field, &field);
        }
        if (custom) {
            add(QStringLiteral("Single field"), nullptr);
            add(QStringLiteral("Expression"), nullptr);
        }
        break;
    case qsFilterConditions:
        if (custom) {
            add(QStringLiteral("Field comparing"), nullptr);
            add(QStringLiteral("Custom expression"), nullptr);
            add(QStringLiteral("Nested subconditions"), nullptr);
        }
        break;
    case qsGroupingFields:
    case qsOrderingFields: {
        const bool grouping = section == qsGroupingFields;
        const TatSQLBaseFields& items =
            grouping ? static_cast<const TatSQLBaseFields&>(model.GroupFields())
                     : static_cast<const TatSQLBaseFields&>(model.OrderFields());
        if (editable) {
            for (int i = 0; i < items.Count(); ++i) {
                const TatSqlBaseField& item = *items.BaseField(i);
                if (!item.Active())
                    add(fieldLabel(item), &item, model.SQLFields().FindField(item.FieldAlias()));
            }
            for (const TatSqlField& field : model.SQLFields()) {
                if (!Hidden(field) && !(grouping && field.GroupFunction() != agfNone) &&
                    !Listed(items, field.FieldAlias()))
                    add(field.DisplayLabel(), &field, &field);
            }
        }
        if (custom)
            add(grouping ? QStringLiteral("Group field ...") : QStringLiteral("Order field ..."),
                nullptr);
        break;
    }
    case qsParameterEditors:
        for (const TatParamDef& param : Definition().ParamDefs()) {
            if (editable && !param.Active())
                add(param.Caption(), &param);
        }
        if (custom) {
            for (const char* caption : {"Free typing editor", "Automatic-list editor",
                                        "Query-list editor", "Choose-list editor",
                                        "Check-list editor"})
                add(QString::fromLatin1(caption), nullptr);
        }
        break;
    }
    return entries;
}

ts::TPersistent* TatQueryEditor::Include(const TQueryHandle& targetHandle,
                                         const TIncludeEntry& entry) {
    ts::TPersistent* target = Resolve(targetHandle);
    if (auto* group = dynamic_cast<TatSQLCondition*>(target))
        target = &group->SubConditions();
    ts::TPersistent* object = Resolve(entry.object);
    if (!target || !object)
        return nullptr;
    TatMetaSQL& model = Model();
    return Execute(QStringLiteral("Include %1").arg(entry.caption), [&]() -> ts::TPersistent* {
        auto* field = dynamic_cast<TatSqlField*>(object);
        if (auto* table = dynamic_cast<TatSqlTable*>(object)) {
            table->SetActive(true);
        } else if (auto* param = dynamic_cast<TatParamDef*>(object)) {
            param->SetActive(true);
        } else if (field && target == &model.GroupFields()) {
            TatSQLGroupField& group = model.GroupFields().Add();
            group.SetFieldAlias(field->FieldAlias());
            object = &group;
        } else if (field && target == &model.OrderFields()) {
            TatSQLOrderField& order = model.OrderFields().Add();
            order.SetFieldAlias(field->FieldAlias());
            object = &order;
        } else if (auto* base = dynamic_cast<TatSqlBaseField*>(object)) {
            base->SetActive(true);
        } else {
            return nullptr;
        }
        return object;
    });
}
