#pragma once

#include "ScriptedInteraction.h"
#include "SqlMemo.h"
#include "ufrmMain.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// Reaching the main window's parts by name and using them as a user does.
inline const QString kNorthwind = QStringLiteral(TS_TEST_DATA_DIR "/Northwind.mdb");
inline const QString kConnected = QStringLiteral("Database connected - now type in your SQL");

template <typename T> T* part(TForm1& form, const char* name) {
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

inline QStringList items(QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

inline void openDatabase(TForm1& form) {
    part<QAction>(form, "OpenDatabase1")->trigger();
}

inline void clickRow(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    const QRect rect = list->visualItemRect(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

inline void processQuery(TForm1& form, const QString& sql) {
    part<SqlMemo>(form, "mmo1")->setText(sql);
    QTest::mouseClick(part<QPushButton>(form, "btnProcessQuery"), Qt::LeftButton);
}

inline int gridRows(TForm1& form) {
    return part<QTableView>(form, "dbgrd1")->model()->rowCount();
}

inline QStringList gridHeader(TForm1& form) {
    const QAbstractItemModel& model = *part<QTableView>(form, "dbgrd1")->model();
    QStringList header;
    for (int c = 0; c < model.columnCount(); ++c)
        header << model.headerData(c, Qt::Horizontal).toString();
    return header;
}

// Every row of the grid's result, fetched to the end, each as its cells joined by '|'.
inline QStringList gridTexts(TForm1& form) {
    QAbstractItemModel& model = *part<QTableView>(form, "dbgrd1")->model();
    while (model.canFetchMore({}))
        model.fetchMore({});
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.data(model.index(r, c)).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

struct Window {
    ts::ScriptedInteraction script;
    TForm1 form;
    Window() {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
};
