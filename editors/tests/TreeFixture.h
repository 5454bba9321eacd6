#pragma once

#include "atParamTreeView.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A shown tree with an event log: every event appends "Name:href=value" (Changed logs
// "old>new"), so that a test states the whole sequence it expects.
class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tree = std::make_unique<TatParamTreeView>();
        tree->resize(500, 300);
        tree->OnParamEditDone = [this](auto*, auto*, const QString& href, QString& value) {
            log << "EditDone:" + href + "=" + value;
        };
        tree->OnParamSelect = [this](auto*, auto*, const QString& href, const QString& value) {
            log << "Select:" + href + "=" + value;
        };
        tree->OnParamChanged = [this](auto*, auto*, const QString& href, const QString& oldValue,
                                      const QString& newValue) {
            log << "Changed:" + href + "=" + oldValue + ">" + newValue;
        };
        tree->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    }

    QTreeWidgetItem* AddNode(const QString& html, QTreeWidgetItem* parent = nullptr) {
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree.get());
        TatParamTreeView::SetNodeText(node, html);
        QApplication::processEvents();
        return node;
    }

    QPoint LinkPoint(QTreeWidgetItem* node, int link) const {
        const QRect rect = tree->LinkRect(node, link);
        EXPECT_FALSE(rect.isEmpty());
        return rect.center();
    }

    // Presses the mouse on a link (links open on button down) and releases it.
    void ClickLink(QTreeWidgetItem* node, int link) {
        const QPoint at = LinkPoint(node, link);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    }

    // Runs `whileOpen` on the link's menu while it is shown modally, then closes it.
    void WithMenu(QTreeWidgetItem* node, int link, std::function<void(QMenu&)> whileOpen) {
        bool ran = false;
        QTimer::singleShot(0, tree.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ran = true;
            whileOpen(*menu);
            if (menu->isVisible())
                menu->close();
        });
        ClickLink(node, link);
        EXPECT_TRUE(ran);
    }

    static void ClickAction(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }

    std::unique_ptr<TatParamTreeView> tree;
    QStringList log;
};
