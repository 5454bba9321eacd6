// The window's state between runs, the recent databases and dropped files.
#include "CollapsiblePanel.h"
#include "RecentDatabasesMenu.h"
#include "ScreenFit.h"
#include "WindowParts.h"

#include <QDropEvent>
#include <QFile>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStyleOptionMenuItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QToolButton>

using Kind = ts::ScriptedInteraction::Shown::Kind;

namespace {

struct TempSettings {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("tablescope.conf")), QSettings::IniFormat};
};

void dragSplitter(QSplitter* splitter, int handle, QPoint by) {
    QWidget* grip = splitter->handle(handle);
    const QPoint from = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, {}, from);
    QTest::mouseMove(grip, from + by);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, from + by);
}

void clickTab(QTabWidget* tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

struct Layout {
    QSize size;
    QList<int> queryArea;
    QList<int> results;
    int page;
    bool collapsed;
    bool operator==(const Layout&) const = default;
};

Layout layoutOf(TForm1& form) {
    QApplication::processEvents();
    return {form.size(), part<QSplitter>(form, "queryAreaSplitter")->sizes(),
            part<QSplitter>(form, "resultsSplitter")->sizes(), part<QTabWidget>(form, "pgs1")->currentIndex(),
            part<CollapsiblePanel>(form, "pnlTables")->Collapsed()};
}

std::ostream& operator<<(std::ostream& out, const Layout& l) {
    out << l.size.width() << "x" << l.size.height() << " query";
    for (int s : l.queryArea)
        out << " " << s;
    out << " results";
    for (int s : l.results)
        out << " " << s;
    return out << " page " << l.page << (l.collapsed ? " collapsed" : "");
}

} // namespace

TEST(WindowState, AGeometryIsFittedToTheScreensPresent) {
    const QList<QRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        QRect saved;
        QRect expected;
    };
    const Case cases[] = {
        {{100, 100, 683, 510}, {100, 100, 683, 510}},      // on the first screen: kept
        {{2000, 300, 683, 510}, {2000, 300, 683, 510}},    // on the second screen: kept
        {{1800, 100, 683, 510}, {1920, 100, 683, 510}},    // mostly on the second: moved onto it
        {{5000, 4000, 683, 510}, {1237, 570, 683, 510}},   // off every screen: onto the first
        {{-900, -50, 683, 510}, {0, 0, 683, 510}},         // off to the left and above
        {{2500, 0, 3000, 2000}, {1920, 0, 1280, 1024}},    // larger than its screen: shrunk to it
    };
    for (const Case& c : cases) {
        const QRect fitted = FitToScreens(c.saved, two);
        EXPECT_EQ(fitted, c.expected) << c.saved.x() << "," << c.saved.y() << " -> " << fitted.x() << ","
                                      << fitted.y() << " " << fitted.width() << "x" << fitted.height();
    }
}

TEST(WindowState, SizeSplittersPageAndCollapsedPanelComeBackAndAFirstStartKeepsTheBuiltLayout) {
    TempSettings s;
    Layout changed;
    {
        Window w;
        const Layout built = layoutOf(w.form);
        EXPECT_EQ(built.queryArea.first(), 105) << "three rows of the builder's tree";
        EXPECT_EQ(built.page, 1);
        w.form.RestoreState(s.settings); // nothing saved yet
        EXPECT_EQ(layoutOf(w.form), built);

        w.form.resize(760, 560);
        QApplication::processEvents();
        dragSplitter(part<QSplitter>(w.form, "queryAreaSplitter"), 1, {0, 90});
        clickTab(part<QTabWidget>(w.form, "pgs1"), 0);
        QTest::mouseClick(part<CollapsiblePanel>(w.form, "pnlTables")->CollapseButton(), Qt::LeftButton);
        changed = layoutOf(w.form);
        EXPECT_EQ(changed.size, QSize(760, 560));
        EXPECT_EQ(changed.queryArea.first(), 195) << changed;
        EXPECT_EQ(changed.page, 0);
        EXPECT_TRUE(changed.collapsed);
        w.form.SaveState(s.settings);
    }
    Window w;
    w.form.RestoreState(s.settings);
    EXPECT_EQ(layoutOf(w.form), changed);
    // Expanded again, the panel takes its width back from the grid.
    QTest::mouseClick(part<CollapsiblePanel>(w.form, "pnlTables")->CollapseButton(), Qt::LeftButton);
    EXPECT_GT(layoutOf(w.form).results.first(), 100);
}

TEST(WindowState, AWindowSavedOffEveryScreenComesBackOnOne) {
    TempSettings s;
    s.settings.setValue(QStringLiteral("window/geometry"), QRect(6000, 5000, 700, 500));
    Window w;
    w.form.RestoreState(s.settings);
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w.form.geometry()));
    EXPECT_EQ(w.form.size(), QSize(700, 500));
}

TEST(RecentDatabases, NewestFirstEachOnceAtMostTen) {
    RecentFiles recent;
    for (int i = 1; i <= 12; ++i)
        recent.Add(QStringLiteral("/db/%1.mdb").arg(i));
    recent.Add(QStringLiteral("/db/5.mdb"));
    EXPECT_EQ(recent.Files().size(), RecentFiles::kMax);
    EXPECT_EQ(recent.Files().mid(0, 3), (QStringList{"/db/5.mdb", "/db/12.mdb", "/db/11.mdb"}));
    EXPECT_EQ(recent.Files().last(), "/db/3.mdb");
    recent.SetFiles({"/x/a.mdb", "/x/b.mdb", "/x/a.mdb"});
    EXPECT_EQ(recent.Files(), (QStringList{"/x/a.mdb", "/x/b.mdb"}));
}

namespace {

// Opens the menu from the menu bar and clicks the entry for `file`, as a user does.
void pickRecent(TForm1& form, const QString& file) {
    RecentDatabasesMenu* menu = form.recentDatabases();
    QMenuBar* bar = form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(menu->isVisible());
    for (QAction* action : menu->actions())
        if (action->text() == file) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    FAIL() << "no entry " << file.toStdString();
}

QStringList entries(TForm1& form) {
    RecentDatabasesMenu* menu = form.recentDatabases();
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) // the files end there
            break;
        texts << action->text();
    }
    return texts;
}

bool greyed(RecentDatabasesMenu& menu, const QString& file) {
    for (const QAction* action : menu.actions())
        if (action->text() == file) {
            QStyleOptionMenuItem option;
            menu.initStyleOption(&option, action);
            return action->isEnabled() &&
                   option.palette.color(QPalette::Active, QPalette::Text) ==
                       option.palette.color(QPalette::Disabled, QPalette::Text);
        }
    return false;
}

} // namespace

TEST(RecentDatabases, OpenedFilesAreListedAndAMissingOneLeavesWhenPicked) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.mdb"), b = dir.filePath("b.mdb");
    ASSERT_TRUE(QFile::copy(kNorthwind, a));
    ASSERT_TRUE(QFile::copy(kNorthwind, b));
    TempSettings s;
    {
        Window w;
        EXPECT_EQ(entries(w.form), QStringList{"(none)"});
        w.script.fileAnswers = {a};
        openDatabase(w.form);
        w.form.OpenDatabaseFile(b);
        EXPECT_EQ(entries(w.form), (QStringList{b, a}));

        ASSERT_TRUE(QFile::remove(a));
        entries(w.form);
        EXPECT_TRUE(greyed(*w.form.recentDatabases(), a));
        EXPECT_FALSE(greyed(*w.form.recentDatabases(), b));
        pickRecent(w.form, a);
        EXPECT_EQ(w.script.Texts(Kind::Error),
                  QStringList{a + " was not found. It is removed from the recent databases."});
        EXPECT_EQ(entries(w.form), QStringList{b});
        EXPECT_EQ(part<QLabel>(w.form, "lblDatabaseName")->text(), b) << "the open database stays";
        w.form.SaveState(s.settings);
    }
    Window w;
    w.form.RestoreState(s.settings);
    EXPECT_EQ(entries(w.form), QStringList{b});
    pickRecent(w.form, b);
    EXPECT_EQ(w.script.Texts(Kind::Information), QStringList{kConnected});
    EXPECT_EQ(part<QListWidget>(w.form, "lstTables")->count(), 9);
    // The open dialog starts in the folder of the last database.
    w.form.SaveState(s.settings);
    EXPECT_EQ(s.settings.value("dialogs/openDatabase").toString(), dir.path());
}

// With the settings of a real run, what the window read of a file is kept when it closes the file,
// and "Clear Cache" below the recent databases removes it.
TEST(RecentDatabases, ClearCacheRemovesWhatTheWindowKept) {
    QTemporaryDir dir;
    const QString other = dir.filePath("other.mdb");
    ASSERT_TRUE(QFile::copy(kNorthwind, other));
    TempSettings s;
    Window w;
    w.form.RestoreState(s.settings);
    w.form.OpenDatabaseFile(kNorthwind);
    w.form.OpenDatabaseFile(other);
    const QString folder = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/tablescope");
    EXPECT_EQ(QDir(folder).entryList({"*.sqlite"}, QDir::Files).size(), 1);
    pickRecent(w.form, "Clear Cache");
    EXPECT_EQ(w.script.Texts(Kind::Information), QStringList{"Removed 1 cached file from " + folder + "."});
    EXPECT_TRUE(QDir(folder).entryList({"*.sqlite"}, QDir::Files).isEmpty());
}

TEST(RecentDatabases, AFileDroppedOnTheWindowOpensAsIfPickedInOpenDatabase) {
    Window w;
    const QPoint at = w.form.rect().center();
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(kNorthwind), QUrl::fromLocalFile(kNorthwind)});
    QDragEnterEvent refused(at, Qt::CopyAction, &two, Qt::LeftButton, {});
    QApplication::sendEvent(&w.form, &refused);
    EXPECT_FALSE(refused.isAccepted()) << "one file at a time";

    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(kNorthwind)});
    QDragEnterEvent enter(at, Qt::CopyAction, &one, Qt::LeftButton, {});
    QApplication::sendEvent(&w.form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &one, Qt::LeftButton, {});
    QApplication::sendEvent(&w.form, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(w.script.Texts(Kind::Information), QStringList{kConnected});
    EXPECT_EQ(part<QListWidget>(w.form, "lstTables")->count(), 9);
    EXPECT_EQ(entries(w.form), QStringList{QFileInfo(kNorthwind).absoluteFilePath()});
}
