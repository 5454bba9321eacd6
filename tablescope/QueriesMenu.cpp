#include "QueriesMenu.h"

#include "Application.h"
#include "Interaction.h"
#include "QueryFile.h"
#include "SaveTarget.h"
#include "WindowState.h"
#include "atVisualQuery.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace {

const QStringList& QueryFileFilters() {
    static const QStringList filters{QStringLiteral("Tablescope queries (*.tsq)"),
                                     QStringLiteral("All files (*)")};
    return filters;
}

const QString kQueries = QStringLiteral("dialogs/queries");

} // namespace

QueriesMenu::QueriesMenu(TatVisualQuery& builder, QMenuBar* menuBar, QObject* parent)
    : QObject(parent), builder_(builder) {
    QMenu* menu = menuBar->addMenu(QStringLiteral("Queries"));
    menu->setObjectName(QStringLiteral("Queries1"));
    QAction* open = menu->addAction(QStringLiteral("Open Queries..."));
    open->setObjectName(QStringLiteral("OpenQueries1"));
    connect(open, &QAction::triggered, this, Guarded([this] { OpenQueries(); }));
    QAction* save = menu->addAction(QStringLiteral("Save Queries As..."));
    save->setObjectName(QStringLiteral("SaveQueriesAs1"));
    connect(save, &QAction::triggered, this, Guarded([this] { SaveQueriesAs(); }));
    RememberSaved();
}

void QueriesMenu::SaveState(QSettings& settings) const {
    settings.setValue(kQueries, FolderOf(fileName_));
}

void QueriesMenu::RestoreState(QSettings& settings) {
    fileName_ = settings.value(kQueries).toString();
}

void QueriesMenu::RememberSaved() {
    saved_ = WriteQueryFile(builder_);
}

bool QueriesMenu::Changed() const {
    return WriteQueryFile(builder_) != saved_;
}

bool QueriesMenu::OfferToSave() {
    if (!Changed())
        return true;
    const auto save = ts::DefaultInteraction().ConfirmOrCancel(
        QStringLiteral("The queries of the builder were changed and not saved. Save them?"));
    if (!save)
        return false;
    return !*save || SaveQueriesAs();
}

void QueriesMenu::StartAfresh() {
    builder_.ReplaceDefinitions(TatMetaSqlDefs());
    RememberSaved();
}

void QueriesMenu::OpenQueries() {
    const auto chosen = ts::DefaultInteraction().OpenFileName(QStringLiteral("Open Queries"),
                                                              QueryFileFilters(), fileName_);
    if (!chosen)
        return;
    if (Changed() &&
        !ts::DefaultInteraction().Confirm(
            QStringLiteral("The queries of the builder were changed and not saved. Replace them "
                           "with the queries of %1?")
                .arg(*chosen)))
        return;
    OpenQueryFile(builder_, *chosen);
    fileName_ = *chosen;
    RememberSaved();
}

bool QueriesMenu::SaveQueriesAs() {
    const auto file = ChooseSaveTarget(QStringLiteral("Save Queries As"), QueryFileFilters(),
                                       QStringLiteral("tsq"), fileName_);
    if (!file)
        return false;
    SaveQueryFile(builder_, *file);
    fileName_ = *file;
    RememberSaved();
    return true;
}
