#include "QueryTreeFixture.h"
#include "PopupEditors.h"
#include "fQueryEditor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using namespace qmtest;
using namespace vqtest;

namespace {

class TreeInput : public QueryTree {
protected:
    void SetUp() override {
        QueryTree::SetUp();
        vq.resize(700, 900);
        vq.SetResizeHeight(900);
        vq.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vq));
        vq.RebuildTree();
        Tree().expandAll();
        vq.UpdateLayout();
    }
    void TearDown() override { vq.PopupMenu()->close(); }

    TatParamTreeView& Tree() { return *vq.TreeView(); }

    void Select(const ts::TPersistent* obj) {
        QTreeWidgetItem* row = RowOf(obj);
        ASSERT_NE(row, nullptr);
        Tree().setCurrentItem(row);
        Tree().setFocus();
    }

    void Key(Qt::Key key) { QTest::keyClick(&Tree(), key); }

    // The open context menu: each entry, with its submenu's entries after ": ".
    QStringList MenuTexts() const {
        QStringList texts;
        for (const QAction* action : vq.PopupMenu()->actions()) {
            QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (action->menu()) {
                QStringList sub;
                for (const QAction* a : action->menu()->actions())
                    sub << a->text();
                text += ": " + sub.join(", ");
            }
            if (!action->isEnabled())
                text += " (disabled)";
            texts << text;
        }
        return texts;
    }

    // Chooses an entry of the open menu, which closes as a click on it closes it.
    void Choose(const QString& text) {
        QAction* entry = Entry(text);
        ASSERT_NE(entry, nullptr);
        vq.PopupMenu()->close();
        entry->trigger();
    }

    QAction* Entry(const QString& text) {
        QAction* found = Find(text, vq.PopupMenu());
        EXPECT_NE(found, nullptr) << "no entry " << text.toStdString();
        return found;
    }

    static QAction* Find(const QString& text, QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
            if (action->menu()) {
                if (QAction* found = Find(text, action->menu()))
                    return found;
            }
        }
        return nullptr;
    }

    QPoint TextPoint(const ts::TPersistent* obj) {
        QTreeWidgetItem* row = RowOf(obj);
        Tree().scrollToItem(row);
        const QRect rect = Tree().visualItemRect(row);
        return QPoint(rect.right() - 4, rect.center().y());
    }
};

// A value typed into a sentence grows its editor, so the whole of it shows, not its tail.
TEST_F(TreeInput, TypingALongValueGrowsItsEditor) {
    QTreeWidgetItem* title = Tree().topLevelItem(0);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().LinkRect(title, 0).center());
    TPopupEdit* edit = Tree().PopupEdit();
    ASSERT_TRUE(edit->isVisible());
    const QString typed = QStringLiteral("Orders of the companies in the north of Germany and Denmark");
    QTest::keyClicks(edit, typed);
    EXPECT_GE(edit->width(), LineEditWidthFor(*edit, edit->text()));
    QTest::keyClick(edit, Qt::Key_Escape);
}

TEST_F(TreeInput, SpaceTogglesTheCheckBoxAndRewritesTheRow) {
    Select(freight);
    Key(Qt::Key_Space);
    EXPECT_FALSE(freight->Active());
    EXPECT_EQ(TatParamTreeView::StateIndex(RowOf(freight)), 1);
    EXPECT_TRUE(vq.ApplyTimer()->isActive());
    EXPECT_TRUE(TatParamTreeView::NodeText(RowOf(freight)).contains(Menu("FKND", "Sum of")));
    Key(Qt::Key_Space);
    EXPECT_TRUE(freight->Active());
    EXPECT_EQ(TatParamTreeView::StateIndex(RowOf(freight)), 2);

    // A click on the state image does the same; a heading has no check box.
    Tree().scrollToItem(RowOf(never));
    const QPoint image = Tree().StateImageRect(RowOf(never)).center();
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, image);
    EXPECT_TRUE(never->StoredActive());
    vq.ApplyTimer()->stop();
    Select(&Model().SQLFields());
    Key(Qt::Key_Space);
    EXPECT_FALSE(vq.ApplyTimer()->isActive());
}

TEST_F(TreeInput, DeleteRemovesOnlyItemsOfEditableSections) {
    QStringList events;
    vq.OnItemDeleting = [&](QObject* sender, ts::TPersistent* obj) {
        EXPECT_EQ(sender, &vq);
        events << "deleting " + obj->ClassName();
    };
    vq.OnItemDeleted = [&](QObject* sender) {
        EXPECT_EQ(sender, &vq);
        events << "deleted";
    };
    vq.SetOptionsForOrderingFields(kDefaultClauseOptions & ~ClauseBit(coEditable));
    const int fields = Model().SQLFields().Count();
    const struct {
        const ts::TPersistent* row;
        bool deleted;
    } cases[] = {
        {&Model().SQLFields(), false}, // a heading
        {&Def(), false},               // the title
        {byFreight, false},            // a section without coEditable
        {freight, true},
        {customers, true},
        {unknown, true},
    };
    for (const auto& c : cases) {
        events.clear();
        Select(c.row);
        Key(Qt::Key_Delete);
        EXPECT_EQ(RowOf(c.row) == nullptr, c.deleted);
        EXPECT_EQ(events.size(), c.deleted ? 2 : 0);
    }
    EXPECT_EQ(Model().SQLFields().Count(), fields - 1);
    EXPECT_EQ(Model().SQLTables().Count(), 1);
    EXPECT_EQ(Def().ParamDefs().Count(), 5);
    EXPECT_EQ(events, QStringList({"deleting TatParamDef", "deleted"}));

    // A new-item entry is no item.
    QTreeWidgetItem* heading = RowOf(&Model().GroupFields());
    Tree().setCurrentItem(heading->child(heading->childCount() - 1));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Model().GroupFields().Count(), 2);
}

TEST_F(TreeInput, F1ShowsIncludeSubmenuAndInsertShowsTheEntries) {
    Select(&Model().SQLFields());
    Key(Qt::Key_F1);
    EXPECT_TRUE(vq.PopupMenu()->isVisible());
    EXPECT_EQ(MenuTexts(), QStringList({"Include ...: ORDERS (ORDERS), Single field, Expression"}));
    vq.PopupMenu()->close();

    Select(freight);
    Key(Qt::Key_Insert);
    EXPECT_EQ(vq.PopupMenu()->title(), "Include ...");
    EXPECT_EQ(MenuTexts(), QStringList({"ORDERS (ORDERS): CUSTOMER_ID", "Single field",
                                        "Expression"}));
    EXPECT_EQ(vq.MenuMode(), TatVisualQuery::mmInsert);
    vq.PopupMenu()->close();

    // The title row gives the query list; a plain item row in own-row mode gives nothing.
    Select(&Def());
    Key(Qt::Key_F1);
    EXPECT_EQ(MenuTexts(), QStringList({"Orders <2>", "-", "&New query...",
                                        "Du&plicate this query as...", "&Delete this query"}));
    vq.PopupMenu()->close();
    Select(freight);
    Key(Qt::Key_F1);
    EXPECT_FALSE(vq.PopupMenu()->isVisible());

    // A right click selects the row under the mouse and uses the last mode.
    QTest::mouseClick(Tree().viewport(), Qt::RightButton, {}, TextPoint(since));
    EXPECT_EQ(Tree().currentItem(), RowOf(since));
    EXPECT_FALSE(vq.PopupMenu()->isVisible());
    vq.ShowSectionMenu(TatVisualQuery::mmInsert);
    vq.PopupMenu()->close();
    QTest::mouseClick(Tree().viewport(), Qt::RightButton, {}, TextPoint(custom));
    EXPECT_EQ(MenuTexts(), QStringList({"Field comparing", "Custom expression",
                                        "Nested subconditions"}));
    // The entries add to the group the menu was opened on.
    EXPECT_EQ(vq.Editor().Resolve(vq.IncludeTarget()), group);
}

TEST_F(TreeInput, IncludeEntriesPerSection) {
    const struct {
        const ts::TPersistent* heading;
        QStringList entries;
    } cases[] = {
        {&Model().SQLTables(), {"Table ..."}},
        {&Model().GroupFields(),
         {"GONE", "ORDERS (ORDERS): CUSTOMER_ID", "CUSTOMERS (C): Customer id, Company",
          "Heavy \"load\"", "Group field ..."}},
        {&Model().OrderFields(),
         {"ORDERS (ORDERS): ORDER_DATE, CUSTOMER_ID", "CUSTOMERS (C): Customer id, Company",
          "Heavy \"load\"", "Order field ..."}},
        {&Def().ParamDefs(),
         {"Kinds", "Free typing editor", "Automatic-list editor", "Query-list editor",
          "Choose-list editor", "Check-list editor"}},
    };
    for (const auto& c : cases) {
        Select(c.heading);
        Key(Qt::Key_Insert);
        EXPECT_EQ(MenuTexts(), c.entries);
        vq.PopupMenu()->close();
    }
}

// The apply timer waits while the Include menu is open: its entries stay those of the model.
TEST_F(TreeInput, TheApplyTimerWaitsWhileTheIncludeMenuIsOpen) {
    vq.SetAutoGrouping(true);
    TatSQLGroupField& stale = Model().GroupFields().Add();
    stale.SetFieldAlias("GONE");
    stale.SetActive(false);
    vq.RebuildTree();
    Select(&Model().GroupFields());
    Key(Qt::Key_F1);
    ASSERT_TRUE(vq.PopupMenu()->isVisible());

    vq.ApplyTimerElapsed();
    EXPECT_TRUE(vq.PopupMenu()->isVisible());
    EXPECT_TRUE(vq.ApplyTimer()->isActive()) << "the apply comes after the menu";
    ASSERT_EQ(Model().GroupFields().Items(Model().GroupFields().Count() - 1), &stale);
    Choose("GONE");
    EXPECT_TRUE(stale.Active());
}

// An apply that regroups while the Include menu is open frees the group fields it offers: the
// menu closes, picking such an entry afterwards is refused, and an entry whose field is still
// there acts on the model.
TEST_F(TreeInput, AnApplyWhileTheIncludeMenuIsOpenLeavesNoEntryOnAFreedItem) {
    vq.SetAutoGrouping(true);
    TatSQLGroupField& stale = Model().GroupFields().Add();
    stale.SetFieldAlias("GONE");
    stale.SetActive(false);
    vq.RebuildTree();
    Select(&Model().GroupFields());
    Key(Qt::Key_F1);
    ASSERT_TRUE(vq.PopupMenu()->isVisible());
    QAction* gone = Entry("GONE");
    QAction* customerIdEntry = Entry("CUSTOMER_ID");
    ASSERT_TRUE(gone && customerIdEntry);

    vq.ApplyChanges();
    EXPECT_FALSE(vq.PopupMenu()->isVisible());
    QStringList grouped;
    for (const TatSQLGroupField& g : Model().GroupFields())
        grouped << g.FieldAlias() + (g.Active() ? "" : " (off)");
    ASSERT_FALSE(grouped.contains("GONE (off)")) << "the apply kept the group field";

    gone->trigger();
    QStringList after;
    for (const TatSQLGroupField& g : Model().GroupFields())
        after << g.FieldAlias() + (g.Active() ? "" : " (off)");
    EXPECT_EQ(after, grouped);

    customerIdEntry->trigger();
    ASSERT_EQ(Model().GroupFields().Count(), grouped.size() + 1);
    EXPECT_EQ(Model().GroupFields()[grouped.size()].FieldAlias(), "CUSTOMER_ID");
}

TEST_F(TreeInput, ChoosingIncludeEntries) {
    Select(&Model().SQLFields());
    Key(Qt::Key_Insert);
    Choose("CUSTOMER_ID");
    EXPECT_TRUE(orderCustomer->Active());
    EXPECT_EQ(Tree().currentItem(), RowOf(orderCustomer));
    EXPECT_TRUE(vq.ApplyTimer()->isActive());

    Select(&Model().GroupFields());
    Key(Qt::Key_F1);
    Choose("Company");
    ASSERT_EQ(Model().GroupFields().Count(), 3);
    EXPECT_EQ(Model().GroupFields()[2].FieldAlias(), "COMPANY");
    EXPECT_EQ(Tree().currentItem(), RowOf(Model().GroupFields().Items(2)));

    Select(&Model().GroupFields());
    Key(Qt::Key_F1);
    Choose("GONE");
    EXPECT_TRUE(groupByGone->Active());

    Select(&Def().ParamDefs());
    Key(Qt::Key_F1);
    Choose("Kinds");
    EXPECT_TRUE(check->Active());

    // A creating entry opens its dialog at the menu position; Cancel changes nothing.
    QStringList dialogs;
    QPoint at;
    script.dialogHandler = [&](QDialog& dialog) {
        dialogs << dialog.windowTitle();
        at = dialog.pos();
        return int(QDialog::Rejected);
    };
    const int conditions = group->SubConditions().Count();
    Select(custom);
    Key(Qt::Key_Insert);
    Choose("Field comparing");
    Select(&Model().SQLTables());
    Key(Qt::Key_Insert);
    Choose("Table ...");
    Select(&Model().GroupFields());
    Key(Qt::Key_Insert);
    Choose("Group field ...");
    Select(&Model().SQLFields());
    Key(Qt::Key_Insert);
    Choose("Expression");
    const int editors = Def().ParamDefs().Count();
    Select(&Def().ParamDefs());
    Key(Qt::Key_Insert);
    Choose("Free typing editor");
    Select(&Def().ParamDefs());
    Key(Qt::Key_Insert);
    Choose("Choose-list editor");
    EXPECT_EQ(dialogs, QStringList({"Query comparing condition", "Query table",
                                    "Query group field", "Query expression field",
                                    "Free parameter editor", "Choose list parameter editor"}));
    EXPECT_EQ(at, vq.MenuPosition());
    EXPECT_EQ(group->SubConditions().Count(), conditions);
    EXPECT_EQ(Def().ParamDefs().Count(), editors);
}

TEST_F(TreeInput, AccordionOpensOneSectionAtATimeAndClosesItOnTheSecondClick) {
    QTreeWidgetItem* tables = RowOf(&Model().SQLTables());
    QTreeWidgetItem* fields = RowOf(&Model().SQLFields());
    fields->setExpanded(false);
    tables->setExpanded(true);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, TextPoint(&Model().SQLFields()));
    EXPECT_TRUE(fields->isExpanded());
    EXPECT_FALSE(tables->isExpanded());
    EXPECT_FALSE(RowOf(&Model().Conditions())->isExpanded());
    // The rows above closed and moved the clicked one up: the click still selects it.
    EXPECT_EQ(Tree().currentItem(), fields);

    // The second click on the open section closes it, the third opens it again.
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, TextPoint(&Model().SQLFields()));
    EXPECT_FALSE(fields->isExpanded());
    EXPECT_FALSE(tables->isExpanded());
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, TextPoint(&Model().SQLFields()));
    EXPECT_TRUE(fields->isExpanded());

    // A double click is two presses: the section opens and closes again.
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, TextPoint(&Model().SQLFields()));
    EXPECT_TRUE(fields->isExpanded());

    // Closing the section of the selected row (as its expand button does) keeps it closed.
    Select(company);
    fields->setExpanded(false);
    EXPECT_FALSE(fields->isExpanded());
}

TEST_F(TreeInput, ApplyThatCompletesTheModelKeepsTheOpenSectionOpen) {
    join->SetPrimaryTableAlias({});
    QTreeWidgetItem* fields = RowOf(&Model().SQLFields());
    fields->setExpanded(false);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, TextPoint(&Model().SQLFields()));
    ASSERT_TRUE(fields->isExpanded());
    vq.ApplyChanges();
    EXPECT_EQ(join->PrimaryTableAlias(), "ORDERS") << "the apply resolved the join";
    EXPECT_EQ(Tree().currentItem(), RowOf(&Model().SQLFields()));
    EXPECT_TRUE(RowOf(&Model().SQLFields())->isExpanded());
}

TEST_F(TreeInput, DragReordersRowsOfTheSameKind) {
    Select(orderDate);
    QMimeData mime;
    mime.setData("application/x-tablescope-query-row", {});
    const auto over = [&](const ts::TPersistent* target) {
        Tree().scrollToItem(RowOf(target));
        const QPoint at = Tree().visualItemRect(RowOf(target)).center();
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Tree().viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Tree().viewport(), &move);
        return move.isAccepted();
    };
    EXPECT_FALSE(over(since)) << "conditions do not move";
    EXPECT_FALSE(over(orders)) << "another kind";
    EXPECT_FALSE(over(orderDate)) << "itself";
    EXPECT_TRUE(over(company));

    Tree().scrollToItem(RowOf(company));
    const QPoint at = Tree().visualItemRect(RowOf(company)).center();
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Tree().viewport(), &drop);
    EXPECT_EQ(company->Index(), 3);
    EXPECT_EQ(orderDate->Index(), 4);
    QTreeWidgetItem* heading = RowOf(&Model().SQLFields());
    EXPECT_EQ(heading->indexOfChild(RowOf(orderDate)), heading->indexOfChild(RowOf(company)) + 1);
    EXPECT_EQ(TatParamTreeView::StateIndex(RowOf(orderDate)), 2);
    EXPECT_TRUE(vq.ApplyTimer()->isActive());
    const QString sql = Model().SQL();
    EXPECT_LT(sql.indexOf("COMPANY_NAME"), sql.indexOf("ORDER_DATE")) << sql.toStdString();
}

TEST_F(TreeInput, QueryLinkEditsTheListQueryInTheQueryListDialog) {
    TatMetaSQL& list = *queryList->MetaSql();
    const QString listSql = list.SQL();
    QTreeWidgetItem* nestedTable = RowOf(queryList)->child(0)->child(0)->child(0);
    ASSERT_EQ(TatParamTreeView::NodeText(nestedTable),
              "<A HREF=\"QUERY\" CLASS=\"MENU\">Customers alias Customers</A>");
    TfmQueryEditor* shown = nullptr;
    bool accept = true;
    script.dialogHandler = [&](QDialog& dialog) {
        shown = dynamic_cast<TfmQueryEditor*>(&dialog);
        EXPECT_NE(shown, nullptr);
        if (!shown)
            return int(QDialog::Rejected);
        EXPECT_EQ(dialog.pos(), vq.MenuPosition()) << "placed there, moved only to stay on screen";
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "Query editor for parameter: company");
        TatVisualQuery& inner = *shown->VisualQuery();
        EXPECT_EQ(inner.TargetMetaSQL(), &list);
        EXPECT_FALSE(HasOption(inner.OptionsForParameterEditors(), coVisible));
        EXPECT_EQ(inner.CurrentMetaSqlDef()->Title(), queryList->Caption());
        EXPECT_EQ(inner.CurrentMetaSqlDef()->MetaSql()->SQL(), listSql)
            << "the dialog starts from this editor's query";
        // The user retitles the query in the dialog's own tree.
        TatParamTreeView& tree = *inner.TreeView();
        QTreeWidgetItem* title = tree.topLevelItem(0);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.LinkRect(title, 0).center());
        EXPECT_TRUE(tree.PopupEdit()->isVisible());
        QTest::keyClicks(tree.PopupEdit(), "UK companies");
        QTest::keyClick(tree.PopupEdit(), Qt::Key_Return);
        QTest::mouseClick(accept ? shown->btOk() : shown->btCancel(), Qt::LeftButton);
        return dialog.result();
    };
    Tree().scrollToItem(nestedTable);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {},
                      Tree().LinkRect(nestedTable, 0).center());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(queryList->Caption(), "UK companies");
    EXPECT_EQ(queryList->MetaSqlStr(), listSql);
    EXPECT_EQ(Tree().currentItem(), RowOf(queryList));
    EXPECT_TRUE(
        TatParamTreeView::NodeText(RowOf(queryList)).contains(Edit("PCAP", "UK companies")));

    // The dialog is kept; Cancel changes nothing.
    TfmQueryEditor* first = shown;
    accept = false;
    QTreeWidgetItem* nestedTitle = RowOf(queryList)->child(0);
    Tree().scrollToItem(nestedTitle);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {},
                      Tree().LinkRect(nestedTitle, 0).center());
    EXPECT_EQ(shown, first);
    EXPECT_EQ(queryList->Caption(), "UK companies");
}

TEST_F(TreeInput, DraggingAParameterEditorReordersItsControls) {
    Select(freeEdit);
    QMimeData mime;
    mime.setData("application/x-tablescope-query-row", {});
    Tree().scrollToItem(RowOf(queryList));
    const QPoint at = Tree().visualItemRect(RowOf(queryList)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Tree().viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Tree().viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Tree().viewport(), &drop);

    EXPECT_EQ(freeEdit->Index(), 2);
    EXPECT_EQ(queryList->Index(), 1);
    QTreeWidgetItem* heading = RowOf(&Def().ParamDefs());
    EXPECT_EQ(heading->indexOfChild(RowOf(freeEdit)), heading->indexOfChild(RowOf(queryList)) + 1);
    EXPECT_EQ(RowOf(queryList)->child(0)->childCount() > 0, true) << "the nested query moves along";
    EXPECT_LT(distinct->Control()->x(), queryList->Control()->x());
    EXPECT_LT(queryList->Control()->x(), freeEdit->Control()->x()) << "the controls follow";
    EXPECT_EQ(freeEdit->Label()->x(), freeEdit->Control()->x());
    EXPECT_TRUE(vq.ApplyTimer()->isActive());

    // A parameter editor does not go among the data fields.
    Select(freeEdit);
    Tree().scrollToItem(RowOf(company));
    const QPoint field = Tree().visualItemRect(RowOf(company)).center();
    QDragMoveEvent refused(field, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Tree().viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// The builder with the group function's pick list open, saved for a look.
TEST_F(TreeInput, PickListShowsUnderItsLink) {
    vq.RebuildTree(freight);
    vq.UpdateLayout();
    QTreeWidgetItem* row = RowOf(freight);
    Tree().scrollToItem(row);
    const QRect link = Tree().LinkRect(row, 0);
    bool shot = false;
    // The menu runs modally: look for it from the event loop until it shows, then take the shot.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        EXPECT_EQ(menu->actions().size(), 6);
        QImage image(vq.size().expandedTo(QSize(vq.width(), 500)), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPixmap(0, 0, vq.grab());
        painter.drawPixmap(vq.mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        QDir().mkpath(QStringLiteral(TS_BINARY_DIR "/screenshots"));
        shot = image.save(QStringLiteral(TS_BINARY_DIR "/screenshots/builder-picklist.png"));
        menu->close();
    });
    poll.start();
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, link.center());
    EXPECT_TRUE(shot);
}

} // namespace
