// Long work runs off the GUI thread: the window keeps answering, a progress dialog shows after a
// moment, and Cancel stops the loader or the statement with a clear error.
#include "Application.h"
#include "connection/Connection.h"
#include "Exception.h"
#include "LongWorkParts.h"
#include "LongWorkRunner.h"
#include "ModelBuilder.h"
#include "connection/Query.h"
#include "WindowParts.h"
#include "atVisualQuery.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using Kind = ts::ScriptedInteraction::Shown::Kind;

namespace {

// Counts the progress dialogs shown.
struct DialogCounter : QObject {
    DialogCounter() { qApp->installEventFilter(this); }
    ~DialogCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("WorkProgress"))
            ++shown;
        return false;
    }
    int shown = 0;
};

} // namespace

TEST(WorkProgress, ASlowOpenShowsWhatItDoesAndCancelEndsTheLoader) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("loader.pid"));
    Window w;
    w.form.con1()->SetLoaderProgram(FakeLoader(dir, pidFile, kHangs));
    w.form.workRunner()->SetDialogDelay(0ms);
    CancelWhenShown cancel(w.form, [&](QProgressDialog& d) {
        return ProcessExists(pidFile) && d.labelText() != "Opening Northwind.mdb"; // its report came
    });
    w.script.fileAnswers = {kNorthwind};
    openDatabase(w.form);

    EXPECT_EQ(cancel.label, "Reading the catalog of Northwind.mdb");
    EXPECT_GT(cancel.paintsWhileShown, 0);
    EXPECT_EQ(w.script.Texts(Kind::Error), QStringList{"Opening Northwind.mdb was cancelled."});
    EXPECT_TRUE(w.script.Texts(Kind::Information).isEmpty());
    EXPECT_FALSE(w.form.con1()->Connected());
    EXPECT_EQ(part<QListWidget>(w.form, "lstTables")->count(), 0);
    EXPECT_FALSE(ProcessExists(pidFile)) << "the loader was stopped and reaped";
    EXPECT_FALSE(w.form.findChild<QProgressDialog*>(QStringLiteral("WorkProgress")));

    // Our own loader opens the file afterwards.
    w.form.con1()->SetLoaderProgram({});
    w.script.fileAnswers = {kNorthwind};
    openDatabase(w.form);
    EXPECT_EQ(w.script.Texts(Kind::Information), QStringList{kConnected});
    EXPECT_EQ(part<QListWidget>(w.form, "lstTables")->count(), 9);
}

// Typed SQL and the builder's apply load a table the same way.
TEST(WorkProgress, ASlowTableLoadTellsItsRowsAndCancelLeavesTheGridEmpty) {
    const std::function<void(TForm1&)> runs[] = {
        [](TForm1& form) { processQuery(form, "SELECT OrderID FROM Orders"); },
        [](TForm1& form) {
            TatMetaSQL& model = *form.atvslqry1()->CurrentMetaSqlDef()->MetaSql();
            qmtest::AddTable(model, "Orders", "O");
            qmtest::AddField(model, "OrderID", "O", "OrderID", ts::ftInteger);
            form.atvslqry1()->ScheduleApply();
            // As the timer's event: the application shows what it throws.
            Guarded([&] { form.atvslqry1()->ApplyTimerElapsed(); })();
        },
    };
    for (const auto& run : runs) {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("loader.pid"));
        Window w;
        w.form.con1()->SetLoaderProgram(FakeLoader(dir, pidFile, kSlowOrders));
        w.form.OpenDatabaseFile(kNorthwind);
        ASSERT_TRUE(w.form.con1()->Connected());
        w.form.workRunner()->SetDialogDelay(0ms);
        CancelWhenShown cancel(w.form, [](QProgressDialog& d) { return d.labelText().contains("12,000"); });
        run(w.form);

        EXPECT_EQ(cancel.label, "Reading table Orders (12,000 of 48,000 rows)");
        EXPECT_EQ(cancel.value, 12000);
        EXPECT_EQ(cancel.maximum, 48000);
        EXPECT_EQ(w.script.Texts(Kind::Error), QStringList{"Running the query was cancelled."});
        EXPECT_FALSE(w.form.qryWorking()->Active());
        EXPECT_EQ(gridRows(w.form), 0);
        EXPECT_FALSE(ProcessExists(pidFile)) << "the loader was stopped and reaped";
    }
}

TEST(WorkProgress, CancelInterruptsALongStatementAndTheNextQueryRuns) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    processQuery(w.form, "SELECT Count(*) FROM [Order Details]"); // loaded before the long one
    w.form.workRunner()->SetDialogDelay(0ms);
    CancelWhenShown cancel(w.form, [](QProgressDialog&) { return true; });
    processQuery(w.form, "SELECT Count(*) FROM [Order Details] a, [Order Details] b, [Order Details] c");

    EXPECT_EQ(cancel.label, "Running the query");
    EXPECT_EQ(w.script.Texts(Kind::Error), QStringList{"Running the query was cancelled."});
    EXPECT_FALSE(w.form.qryWorking()->Active());
    processQuery(w.form, "SELECT Count(*) FROM Shippers");
    EXPECT_EQ(gridRows(w.form), 1);
    EXPECT_EQ(w.script.Texts(Kind::Error).size(), 1);
}

// A timer that fires during long work (as the builder's apply does) runs its statement after that
// work, and the newer statement's rows are the ones that stay.
TEST(WorkProgress, AStatementAskedForDuringLongWorkRunsAfterItAndItsRowsStay) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    processQuery(w.form, "SELECT Count(*) FROM [Order Details], Shippers"); // loaded before the long one
    w.form.workRunner()->SetDialogDelay(0ms);
    ts::Query& query = *w.form.qryWorking();
    bool asked = false;
    QTimer watch; // as the builder's apply timer, firing while the long statement runs
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = w.form.findChild<QProgressDialog*>(QStringLiteral("WorkProgress"));
        if (asked || !dialog || !dialog->isVisible() || dialog->labelText() != "Running the query")
            return;
        asked = true;
        query.SetSQL(QStringLiteral("SELECT ShipperID FROM Shippers"));
        query.Open(); // waits for the long statement
    });
    watch.start(5);
    processQuery(w.form, "SELECT Count(*) FROM [Order Details] a, [Order Details] b, Shippers c");

    ASSERT_TRUE(asked);
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty()) << w.script.Texts(Kind::Error).join(u'\n').toStdString();
    EXPECT_EQ(query.SQL(), "SELECT ShipperID FROM Shippers");
    EXPECT_EQ(gridHeader(w.form), QStringList{"ShipperID"});
    EXPECT_EQ(gridRows(w.form), 3);
}

TEST(WorkProgress, TheOpenAndAQueryOfASoundFileShowNoDialog) {
    DialogCounter dialogs;
    Window w;
    w.script.fileAnswers = {kNorthwind};
    openDatabase(w.form);
    processQuery(w.form, "SELECT * FROM Orders");
    EXPECT_EQ(gridRows(w.form) > 0, true);
    EXPECT_EQ(w.script.Texts(Kind::Information), QStringList{kConnected});
    EXPECT_EQ(dialogs.shown, 0);
}

TEST(WorkProgress, TheDatabaseExportRunsTheSameWayAndCancelLeavesNoFile) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("loader.pid"));
    Window w;
    w.form.con1()->SetLoaderProgram(FakeLoader(dir, pidFile, kSlowOrders));
    w.form.OpenDatabaseFile(kNorthwind);
    w.form.workRunner()->SetDialogDelay(0ms);
    CancelWhenShown cancel(w.form, [](QProgressDialog& d) { return d.labelText().contains("12,000"); });
    w.script.fileAnswers = {dir.filePath(QStringLiteral("copy.sqlite"))};
    part<QAction>(w.form, "ExportDatabase1")->trigger();

    EXPECT_EQ(w.script.Texts(Kind::Error), QStringList{"Exporting the database was cancelled."});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("copy.sqlite"))));
    EXPECT_FALSE(ProcessExists(pidFile)) << "the loader was stopped and reaped";
}

namespace {

// A work that runs until the test lets it end, or until it is cancelled.
struct HeldWork {
    ts::WorkMonitor monitor;
    std::atomic<bool> release{false};
    bool started = false;
    bool cancelled = false;
    std::function<void()> Body(QStringList& log, const QString& name) {
        return [this, &log, name] {
            started = true;
            log << name + " started";
            while (!release && !monitor.Cancelled())
                std::this_thread::yield();
            cancelled = monitor.Cancelled();
            log << name + " ended";
            if (cancelled)
                throw ts::Exception(name + " cancelled");
        };
    }
};

QList<QProgressDialog*> VisibleDialogs(QWidget& window) {
    QList<QProgressDialog*> visible;
    for (auto* dialog : window.findChildren<QProgressDialog*>(QStringLiteral("WorkProgress")))
        if (dialog->isVisible())
            visible << dialog;
    return visible;
}

} // namespace

// A second work asked for while the first shows its dialog runs after it, with its own dialog and
// its own Cancel: the first dialog is gone once the first work ended, and cancelling the second
// leaves the first's result alone.
TEST(WorkProgress, TwoOverlappingWorksRunInTurnEachWithItsOwnDialogAndCancel) {
    QWidget window;
    window.show();
    LongWorkRunner runner(&window);
    runner.SetDialogDelay(0ms);
    HeldWork first, second;
    QStringList log;
    QStringList dialogsSeen; // at each DialogShown: the titles of the visible dialogs
    bool secondThrew = false;
    QObject::connect(&runner, &LongWorkRunner::DialogShown, &window, [&] {
        QStringList titles;
        for (auto* dialog : VisibleDialogs(window))
            titles << dialog->windowTitle();
        dialogsSeen << titles.join(u',');
        if (!second.started && dialogsSeen.size() == 1) {
            // As a timer firing during the first work: the second is asked for, then the first ends.
            QTimer::singleShot(0, &window, [&] { first.release = true; });
            try {
                runner.Run(QStringLiteral("Second"), second.monitor, second.Body(log, "second"));
            } catch (const ts::Exception&) {
                secondThrew = true;
            }
            log << "second returned";
        } else if (dialogsSeen.size() == 2) {
            QTest::mouseClick(VisibleDialogs(window).first()->findChild<QPushButton*>(), Qt::LeftButton);
            second.release = true; // ends it even when the click reached another work's dialog
        }
    });
    runner.Run(QStringLiteral("First"), first.monitor, first.Body(log, "first"));
    log << "first returned";

    EXPECT_EQ(dialogsSeen, (QStringList{"First", "Second"}));
    EXPECT_EQ(log, (QStringList{"first started", "first ended", "second started", "second ended",
                                "second returned", "first returned"}));
    EXPECT_FALSE(first.cancelled);
    EXPECT_TRUE(second.cancelled);
    EXPECT_TRUE(secondThrew);
    EXPECT_FALSE(runner.Busy());
    EXPECT_TRUE(VisibleDialogs(window).isEmpty());
}

// Closing the window while a slow statement shows its dialog stops the statement, then closes.
TEST(WorkProgress, ClosingDuringLongWorkCancelsItThenCloses) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    processQuery(w.form, "SELECT Count(*) FROM [Order Details]"); // loaded before the long one
    w.form.workRunner()->SetDialogDelay(0ms);
    bool asked = false;
    QObject::connect(w.form.workRunner(), &LongWorkRunner::DialogShown, &w.form, [&] {
        asked = true;
        EXPECT_FALSE(w.form.close()) << "the window waits for the work to stop";
    });
    processQuery(w.form, "SELECT Count(*) FROM [Order Details] a, [Order Details] b, [Order Details] c");
    ASSERT_TRUE(asked);
    EXPECT_FALSE(w.form.workRunner()->Busy());
    EXPECT_EQ(w.script.Texts(Kind::Error), QStringList{"Running the query was cancelled."});
    QCoreApplication::sendPostedEvents(); // the close comes back after the handler returned
    EXPECT_FALSE(w.form.isVisible());
}
