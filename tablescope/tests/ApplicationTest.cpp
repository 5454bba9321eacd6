#include "Application.h"
#include "CollapsiblePanel.h"
#include "Exception.h"
#include "QtPrinters.h"
#include "ScriptedInteraction.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using Kind = ts::ScriptedInteraction::Shown::Kind;

TEST(Application, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn) {
    ts::ScriptedInteraction script;
    int after = 0;
    Guarded([] { throw ts::EDatabaseError("Could not find file 'x.mdb'."); })();
    Guarded([] { throw std::runtime_error("plain failure"); })();
    Guarded([&] { ++after; })();
    EXPECT_EQ(script.Texts(Kind::Error),
              (QStringList{"Could not find file 'x.mdb'.", "plain failure"}));
    EXPECT_EQ(after, 1);
}

TEST(Application, PanelCollapsesToItsCaptionBarAndExpandsAgain) {
    QWidget window;
    auto* content = new QLabel("tables");
    auto* panel = new CollapsiblePanel("Table And Field Names", content, &window);
    panel->resize(200, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(panel->CollapseButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_FALSE(content->isVisible());
    EXPECT_LT(panel->maximumWidth(), 40);

    QTest::mouseClick(panel->CollapseButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->Collapsed());
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(panel->width(), 200);
}
