#include "CollapsiblePanel.h"
#include "PathLabel.h"
#include "WindowParts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

TEST(WindowLayout, PathsWrapAfterSlashesThenBlanksAndInsideLongWords) {
    const QFontMetrics fm(QFont(QStringLiteral("Monospace"), 10));
    const int w = fm.horizontalAdvance(QStringLiteral("/home/user/"));
    struct Case {
        QString path;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"/home/user/", {"/home/user/"}},
        {"/home/user/db.mdb", {"/home/user/", "db.mdb"}},
        {"/a/b/c/d/e/f/g/h/i/j", {"/a/b/c/d/e/", "f/g/h/i/j"}},
        {"/averyveryverylongname/x.mdb", {"/", "averyveryv", "erylongnam", "e/x.mdb"}},
        {"/my reports of may/x.mdb", {"/", "my reports ", "of may/", "x.mdb"}},
    };
    for (const Case& c : cases) {
        const QStringList lines = WrapPath(c.path, w, fm);
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), w) << c.path.toStdString();
        EXPECT_EQ(lines.join(QString()), c.path);
        if (c.path.startsWith("/averyvery"))
            EXPECT_EQ(lines.size(), 4) << lines.join('|').toStdString();
        else
            EXPECT_EQ(lines, c.lines) << lines.join('|').toStdString();
    }
}

TEST(WindowLayout, ALongDatabasePathWrapsWithinThePanel) {
    QTemporaryDir dir;
    const QString folder =
        dir.filePath(QString("databases_of_the_accounting_department_") + QString(60, u'x'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/Northwind.mdb";
    ASSERT_TRUE(QFile::copy(kNorthwind, file));

    Window w;
    QWidget* panel = part<QWidget>(w.form, "pnlTables");
    QWidget* grid = part<QWidget>(w.form, "dbgrd1");
    const int panelWidth = panel->width();
    const int gridWidth = grid->width();
    w.form.OpenDatabaseFile(file);
    QApplication::processEvents();
    auto* label = part<QLabel>(w.form, "lblDatabaseName");
    EXPECT_EQ(label->text(), file);
    EXPECT_EQ(panel->width(), panelWidth);
    EXPECT_EQ(grid->width(), gridWidth);
    EXPECT_GT(label->height(), 2 * label->fontMetrics().lineSpacing()) << "wrapped to lines";
    EXPECT_LE(label->width(), panel->width());
}

TEST(WindowLayout, TheCollapsedPanelGivesItsWidthToTheGrid) {
    Window w;
    auto* panel = part<CollapsiblePanel>(w.form, "pnlTables");
    QWidget* results = part<QWidget>(w.form, "dbgrd1")->parentWidget()->parentWidget();
    const int panelWidth = panel->width();
    const int resultsWidth = results->width();

    QTest::mouseClick(panel->CollapseButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(results->width(), resultsWidth + panelWidth - panel->width());
    EXPECT_LT(panel->width(), 40);

    QTest::mouseClick(panel->CollapseButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(panel->width(), panelWidth);
    EXPECT_EQ(results->width(), resultsWidth);
}
