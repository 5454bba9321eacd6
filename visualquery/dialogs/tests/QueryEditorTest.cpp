#include "QtPrinters.h"
#include "atVisualQuery.h"
#include "fQueryEditor.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(QueryEditor, HoldsAnEmptyQueryAndFollowsItsHeight) {
    TfmQueryEditor editor;
    EXPECT_EQ(editor.windowTitle(), "Query for parameter editor");
    TatVisualQuery* vq = editor.VisualQuery();
    ASSERT_EQ(vq->MetaSqlDefs().Count(), 1);
    EXPECT_EQ(vq->MetaSqlDefs()[0].Title(), "(New visual query)");
    EXPECT_EQ(vq->MetaSqlDefs()[0].MetaSql()->SQLTables().Count(), 0);
    EXPECT_EQ(vq->SQLSyntax(), ssCustom);
    EXPECT_EQ(vq->ResizeHeight(), TfmQueryEditor::kVisualQueryHeight);

    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_EQ(vq->geometry(), QRect(0, 0, editor.width(), TfmQueryEditor::kVisualQueryHeight));
    EXPECT_EQ(editor.height(), vq->height() + editor.BarHeight());
    EXPECT_GE(editor.btOk()->width(), editor.btOk()->sizeHint().width());

    vq->resize(vq->width(), 60); // the query's automatic height
    EXPECT_EQ(editor.height(), 60 + editor.BarHeight());
    editor.resize(editor.width() + 40, editor.height() + 50); // the user's
    EXPECT_EQ(vq->size(), QSize(editor.width(), editor.height() - editor.BarHeight()));
    EXPECT_EQ(editor.btOk()->parentWidget()->geometry().bottom(), editor.height() - 1);
}
