// The query-list commands of the title menu.
#include "atVisualQuery.h"

#include "Interaction.h"

void TatVisualQuery::NewQuery() {
    const QString base = NewVisualQueryTitle();
    QString title = base;
    for (int n = 1; defs_->FindByTitle(title); ++n)
        title = QStringLiteral("%1 (%2)").arg(base).arg(n);
    TatMetaSqlDef& def = defs_->Add();
    def.SetTitle(title);
    SwitchToDefinition(&def);
}

void TatVisualQuery::DuplicateQuery() {
    TatMetaSqlDef* current = CurrentMetaSqlDef();
    const auto title = ts::DefaultInteraction().InputQuery(
        QStringLiteral("Save current query into query list"), QStringLiteral("Query title"),
        current->Title());
    if (!title)
        return;
    TatMetaSqlDef* target = defs_->FindByTitle(*title);
    if (!target) {
        target = &defs_->Add();
    } else if (target != current &&
               !ts::DefaultInteraction().Confirm(
                   QStringLiteral("Query '%1' already exists. Confirm overwriting?").arg(*title),
                   ts::Interaction::ConfirmButtons::YesCancel)) {
        return;
    }
    if (target == current)
        return;
    target->Assign(*current);
    target->SetTitle(*title);
    SwitchToDefinition(target);
}

void TatVisualQuery::DeleteQuery() {
    TatMetaSqlDef* current = CurrentMetaSqlDef();
    if (!ts::DefaultInteraction().Confirm(
            QStringLiteral("Confirm to exclude all definitions of query '%1'?")
                .arg(current->Title()),
            ts::Interaction::ConfirmButtons::YesCancel))
        return;
    defs_->Delete(current->Index());
    SwitchToDefinition(defs_->Count() > 0 ? defs_->Items(0) : &defs_->Add());
}
