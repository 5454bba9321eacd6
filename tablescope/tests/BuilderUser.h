#pragma once

#include "ParamLinkText.h"
#include "PopupEditors.h"
#include "QueryTreeNodes.h"
#include "WindowParts.h"
#include "atParamTreeView.h"
#include "atVisualQuery.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeWidgetItemIterator>

// The query builder of the main window used as a user does: clicks on links and rows, picks in
// the menus they open, typing in the inplace editors and dialogs.
class BuilderUser {
public:
    explicit BuilderUser(TatVisualQuery& vq) : vq(vq), tree(*vq.TreeView()) {}

    TatMetaSQL& Model() const { return *vq.CurrentMetaSqlDef()->MetaSql(); }

    QTreeWidgetItem* RowOf(const ts::TPersistent* obj) const {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            if (NodeObject(vq.Editor(), *it) == obj)
                return *it;
        }
        ADD_FAILURE() << "no row for " << (obj ? obj->ClassName().toStdString() : "none");
        return nullptr;
    }

    // The "(new ...)" entry under a row.
    QTreeWidgetItem* NewEntryUnder(QTreeWidgetItem* row) const {
        for (int i = row->childCount() - 1; i >= 0; --i) {
            if (NodeObject(vq.Editor(), row->child(i)) == NewItemMarker())
                return row->child(i);
        }
        ADD_FAILURE() << "no new-item entry under " << row->text(0).toStdString();
        return nullptr;
    }

    // Lets the layout the builder queued after an expansion happen before a point is taken.
    static void Settle() { QCoreApplication::processEvents(); }

    QPoint LinkPoint(QTreeWidgetItem* row, const QString& href) const {
        Settle();
        tree.scrollToItem(row);
        const int index =
            ts::FindParamLink(ts::ParseParamLinks(TatParamTreeView::NodeText(row)), href);
        EXPECT_GE(index, 0) << href.toStdString() << " in "
                            << TatParamTreeView::NodeText(row).toStdString();
        return tree.LinkRect(row, index).center();
    }

    // A point of the row that is no link: the right end of its line.
    QPoint RowPoint(QTreeWidgetItem* row) const {
        Settle();
        tree.scrollToItem(row);
        const QRect rect = tree.visualItemRect(row);
        return {rect.right() - 4, rect.center().y()};
    }

    // Clicks the link and answers the pick list it opens modally with the entries of `path`
    // (a submenu's heading, then its entry).
    void Pick(QTreeWidgetItem* row, const QString& href, const QStringList& path) {
        MenuAnswer answer(path);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, LinkPoint(row, href));
        EXPECT_TRUE(answer.Done())
            << "pick " << path.join(" > ").toStdString() << " for " << href.toStdString()
            << "; menu offered " << answer.seen.join(", ").toStdString();
    }

    // Clicks the link and types into the editor that opens over it, Enter ending the edit.
    void Type(QTreeWidgetItem* row, const QString& href, const QString& text) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, LinkPoint(row, href));
        QLineEdit* editor = tree.PopupEdit();
        ASSERT_TRUE(editor && editor->isVisible()) << "no editor for " << href.toStdString();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Opens "Data fields..." and clicks the check box of each field shown as `labels`.
    void TickFields(const QStringList& labels) {
        auto& fields = Model().SQLFields();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, RowPoint(RowOf(&fields)));
        for (const QString& label : labels) {
            QTreeWidgetItem* row = RowOf(fields.FindByDisplayLabel(label));
            if (!row)
                continue;
            Settle();
            tree.scrollToItem(row);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.StateImageRect(row).center());
        }
    }

    // A right click on the row, then the entries of `path` in the context menu.
    void Include(QTreeWidgetItem* row, const QStringList& path) {
        MenuAnswer answer(path);
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, RowPoint(row));
        EXPECT_TRUE(answer.Wait()) << "include " << path.join(" > ").toStdString()
                                   << "; menu offered " << answer.seen.join(", ").toStdString();
    }

    TatVisualQuery& vq;
    TatParamTreeView& tree;

private:
    // Clicks, from the event loop, the entries of `path` in the menus as they pop up.
    class MenuAnswer {
    public:
        explicit MenuAnswer(QStringList path) : path_(std::move(path)) {
            timer_.setInterval(5);
            QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
            timer_.start();
        }
        bool Done() const { return path_.isEmpty(); }
        bool Wait() {
            QElapsedTimer clock;
            clock.start();
            while (!Done() && clock.elapsed() < 5000)
                QTest::qWait(5);
            return Done();
        }
        QStringList seen;

    private:
        void Step() {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible() || Done())
                return;
            seen.clear();
            for (QAction* action : menu->actions()) {
                QString text = action->text();
                text.remove(u'&');
                seen << text;
                if (text != path_.first())
                    continue;
                path_.removeFirst();
                if (Done())
                    timer_.stop();
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                misses_ = 0;
                return;
            }
            // A menu without the entry is closed, so that a modal one does not hang the test.
            if (++misses_ > 200) {
                timer_.stop();
                menu->close();
            }
        }

        QStringList path_;
        QTimer timer_;
        int misses_ = 0;
    };
};
