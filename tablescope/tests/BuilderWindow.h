#pragma once

#include "BuilderUser.h"

#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

// The main window set up for sessions in its query builder, and its text page used as a user does.

inline void ShowPage(TForm1& form, const QString& caption) {
    QTabBar* tabs = part<QTabWidget>(form, "pgs1")->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == caption)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
}

// A window with a database opened by `open` (Northwind, or another file) and room for the
// builder's tree.
struct BuilderWindow : Window {
    BuilderUser user{*form.atvslqry1()};
    explicit BuilderWindow(const std::function<void(Window&)>& open) {
        // The sessions apply when they mean to: on a loaded machine a pause between two clicks
        // would otherwise let the timer apply in the middle of a pick.
        form.atvslqry1()->ApplyTimer()->setInterval(std::chrono::hours(24));
        form.resize(1100, 900);
        open(*this);
        part<QSplitter>(form, "queryAreaSplitter")->setSizes({560, 300});
        ShowPage(form, "Query Builder");
    }
    explicit BuilderWindow(const QString& file = kNorthwind)
        : BuilderWindow([&file](Window& w) { w.form.OpenDatabaseFile(file); }) {}
};

// Types the SQL on the "Text Based Query" page and runs it; the grid's rows.
inline QStringList TypedRows(TForm1& form, const QString& sql) {
    ShowPage(form, "Text Based Query");
    auto* memo = part<SqlMemo>(form, "mmo1");
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClicks(memo, sql);
    EXPECT_EQ(memo->text(), sql);
    QTest::mouseClick(part<QPushButton>(form, "btnProcessQuery"), Qt::LeftButton);
    return gridTexts(form);
}
