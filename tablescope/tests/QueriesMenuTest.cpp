#include "ModelBuilder.h"
#include "WindowParts.h"
#include "atVisualQuery.h"

#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <functional>

using namespace qmtest;

namespace {

using Shown = ts::ScriptedInteraction::Shown;

TatMetaSQL& BuilderModel(TForm1& form) { return *form.atvslqry1()->CurrentMetaSqlDef()->MetaSql(); }

void BuildShippersQuery(TForm1& form) {
    TatMetaSQL& model = BuilderModel(form);
    AddTable(model, "Shippers", "S");
    AddField(model, "CompanyName", "S", "CompanyName");
    model.OrderFields().Add().SetFieldAlias("CompanyName");
    form.atvslqry1()->CurrentMetaSqlDef()->SetTitle("Shippers by name");
}

void saveQueries(Window& w, const QString& path) {
    w.script.fileAnswers.push_back(path);
    part<QAction>(w.form, "SaveQueriesAs1")->trigger();
}

void openQueries(Window& w, const QString& path) {
    w.script.fileAnswers.push_back(path);
    part<QAction>(w.form, "OpenQueries1")->trigger();
}

QString Titles(TForm1& form) {
    QStringList titles;
    for (const TatMetaSqlDef& def : form.atvslqry1()->MetaSqlDefs())
        titles << def.Title();
    return titles.join(u',');
}

} // namespace

TEST(QueriesMenu, ComesAfterOpenDatabase) {
    Window w;
    const QList<QAction*> bar = w.form.menuBar()->actions();
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), "Open Database");
    EXPECT_EQ(bar[1]->text(), "Queries");
    QStringList entries;
    for (const QAction* a : bar[1]->menu()->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Open Queries...", "Save Queries As..."}));
}

TEST(QueriesMenu, SavedQueriesOpenAgainAndRunInTheGrid) {
    QTemporaryDir dir;
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    BuildShippersQuery(w.form);
    saveQueries(w, dir.filePath("shippers"));
    ASSERT_TRUE(QFile::exists(dir.filePath("shippers.tsq"))) << "the suffix is added";

    // Unchanged since the save: opening asks nothing.
    openQueries(w, dir.filePath("shippers.tsq"));
    EXPECT_TRUE(w.script.Texts(Shown::Confirmation).isEmpty());

    // Changed: the question comes first; No keeps the builder as it is.
    w.form.atvslqry1()->MetaSqlDefs().Add().SetTitle("Second");
    w.script.confirmAnswers.push_back(false);
    openQueries(w, dir.filePath("shippers.tsq"));
    ASSERT_EQ(w.script.Texts(Shown::Confirmation).size(), 1);
    EXPECT_EQ(Titles(w.form), "Shippers by name,Second");

    w.script.confirmAnswers.push_back(true);
    openQueries(w, dir.filePath("shippers.tsq"));
    EXPECT_EQ(Titles(w.form), "Shippers by name");
    EXPECT_TRUE(w.script.Texts(Shown::Error).isEmpty());
    EXPECT_EQ(gridRows(w.form), 3) << "the first query is applied at once";
}

TEST(QueriesMenu, AFileThatDoesNotReadShowsItsLineAndChangesNothing) {
    QTemporaryDir dir;
    Window w;
    BuildShippersQuery(w.form);
    saveQueries(w, dir.filePath("good.tsq"));
    QFile damaged(dir.filePath("damaged.tsq"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("object Queries: TatVisualQuery\n  MetaSqlDefs = <\n    item\n      Title = 5x\n");
    damaged.close();

    openQueries(w, dir.filePath("damaged.tsq"));
    const QStringList errors = w.script.Texts(Shown::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("damaged.tsq")) << S(errors[0]);
    EXPECT_TRUE(errors[0].contains("Line 4")) << S(errors[0]);
    EXPECT_EQ(Titles(w.form), "Shippers by name");
    EXPECT_EQ(BuilderModel(w.form).SQLTables().Count(), 1);
}

// The suffix is added after the dialog, which could not ask: the window asks before replacing.
TEST(QueriesMenu, SaveAsAsksBeforeReplacingTheFileWithTheAddedSuffix) {
    QTemporaryDir dir;
    Window w;
    BuildShippersQuery(w.form);
    const QString target = dir.filePath("mine.tsq");
    for (const bool replace : {false, true}) {
        QFile older(target);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
        older.write("older");
        older.close();
        w.script.confirmAnswers.push_back(replace);
        saveQueries(w, dir.filePath("mine"));
        ASSERT_EQ(w.script.Texts(Shown::Confirmation).size(), replace ? 2 : 1);
        EXPECT_EQ(w.script.Texts(Shown::Confirmation).last(), target + " already exists. Replace it?");
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll() != "older", replace);
    }
}

// Another database starts the builder afresh; queries changed since they were last saved are
// saved (Yes), dropped (No), or kept with the database they were built on (Cancel).
TEST(QueriesMenu, AnotherDatabaseStartsTheBuilderAfreshAfterAskingToSave) {
    QTemporaryDir dir;
    const QString biblio = QStringLiteral(TS_TEST_DATA_DIR "/biblio.mdb");
    Window w;
    const QString fresh = Titles(w.form);
    auto* name = part<QLabel>(w.form, "lblDatabaseName");
    auto* openFile = part<QAction>(w.form, "OpenFile1");
    w.form.OpenDatabaseFile(kNorthwind);
    BuildShippersQuery(w.form);
    w.form.atvslqry1()->ApplyChanges();
    ASSERT_EQ(gridRows(w.form), 3);

    // Cancel, asked after the file was chosen or picked from the recent ones.
    const std::function<void()> opens[] = {
        [&] {
            w.script.fileAnswers = {biblio};
            openFile->trigger();
        },
        [&] { w.form.OpenPickedDatabase(biblio); },
    };
    for (const auto& open : opens) {
        w.script.shown.clear();
        open();
        ASSERT_EQ(w.script.Texts(Shown::Confirmation).size(), 1);
        const auto& question = w.script.shown.back();
        EXPECT_EQ(question.kind, Shown::Confirmation);
        EXPECT_EQ(question.buttons, ts::Interaction::ConfirmButtons::YesNoCancel);
        EXPECT_EQ(name->text(), kNorthwind);
        EXPECT_EQ(Titles(w.form), "Shippers by name");
        EXPECT_EQ(gridRows(w.form), 3);
    }

    // Yes: saved where the user says, then the other database with an empty builder.
    w.script.shown.clear();
    w.script.confirmOrCancelAnswers = {true};
    w.script.fileAnswers = {biblio, dir.filePath("kept.tsq")};
    openFile->trigger();
    EXPECT_EQ(name->text(), biblio);
    EXPECT_EQ(Titles(w.form), fresh);
    EXPECT_EQ(BuilderModel(w.form).SQLTables().Count(), 0);
    EXPECT_TRUE(part<SqlMemo>(w.form, "mmo2")->text().isEmpty());
    openQueries(w, dir.filePath("kept.tsq"));
    EXPECT_EQ(Titles(w.form), "Shippers by name") << "the queries were saved";

    // No: dropped. Unchanged queries ask nothing.
    w.form.atvslqry1()->MetaSqlDefs().Add().SetTitle("Second");
    w.script.confirmOrCancelAnswers = {false};
    w.script.fileAnswers = {kNorthwind};
    openFile->trigger();
    EXPECT_EQ(name->text(), kNorthwind);
    EXPECT_EQ(Titles(w.form), fresh);
    w.script.shown.clear();
    w.form.OpenPickedDatabase(biblio);
    EXPECT_TRUE(w.script.Texts(Shown::Confirmation).isEmpty());
    EXPECT_EQ(name->text(), biblio);
    EXPECT_TRUE(w.script.Texts(Shown::Error).isEmpty());
}
