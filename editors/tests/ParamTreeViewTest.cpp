#include "Exception.h"
#include "PopupEditors.h"
#include "QtPrinters.h"
#include "ScriptedInteraction.h"
#include "TreeFixture.h"

#include <QDialog>
#include <QHelpEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

TEST(ParamTreeViewProperties, StartWithTheirDefaults) {
    TatParamTreeView tree;
    EXPECT_FALSE(tree.AdvanceOnReturn());
    EXPECT_FALSE(tree.EditAutoSize());
    EXPECT_EQ(tree.EmptyParam(), "?");
    EXPECT_EQ(tree.HTMLImages(), nullptr);
    EXPECT_TRUE(tree.Hover());
    EXPECT_EQ(tree.HoverColor(), QColor(0, 0x80, 0));
    EXPECT_EQ(tree.HoverFontColor(), QColor(Qt::white));
    EXPECT_EQ(tree.ItemHeight(), 16);
    EXPECT_EQ(tree.LineSpacing(), 0);
    EXPECT_EQ(tree.ParamColor(), QColor(0, 0x80, 0));
    EXPECT_FALSE(tree.ParamHint());
    EXPECT_FALSE(tree.ParamListSorted());
    EXPECT_EQ(tree.SelectionColor(), tree.palette().color(QPalette::Highlight));
    EXPECT_EQ(tree.SelectionFontColor(), tree.palette().color(QPalette::HighlightedText));
    EXPECT_FALSE(tree.ShowSelection());
    EXPECT_EQ(tree.ShadowColor(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(tree.ShadowOffset(), 1);
    EXPECT_TRUE(tree.ShowFocusBorder());
    EXPECT_TRUE(tree.WordWrap());
    EXPECT_TRUE(tree.ShowButtons());
    tree.SetVersion("9.9");
    EXPECT_EQ(tree.Version(), "1.3.0.0");
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(ParamTreeViewProperties, ImageListIsForgottenWhenDestroyed) {
    TatParamTreeView tree;
    auto images = std::make_unique<ts::ImageList>();
    tree.SetHTMLImages(images.get());
    images.reset();
    EXPECT_EQ(tree.HTMLImages(), nullptr);
}

TEST(ParamTreeViewProperties, RedrawLockNestsAndResumesAtTheLastUnlock) {
    TatParamTreeView tree;
    tree.LockRedraw();
    tree.LockRedraw();
    tree.UnlockRedraw();
    EXPECT_FALSE(tree.updatesEnabled());
    tree.UnlockRedraw();
    EXPECT_TRUE(tree.updatesEnabled());
    tree.UnlockRedraw(); // unbalanced: ignored
    EXPECT_TRUE(tree.updatesEnabled());
}

using ParamTreeView = TreeFixture;

TEST_F(ParamTreeView, ExpandButtonsAreDrawnOnlyWhenShown) {
    tree->setRootIsDecorated(true);
    QTreeWidgetItem* parent = AddNode("parent");
    AddNode("child", parent);
    // Pixels in the indent before the parent row that differ from the background.
    const auto buttonPixels = [&] {
        const QRect row = tree->visualItemRect(parent);
        const QImage image = tree->viewport()->grab().toImage();
        const QRgb base = tree->palette().color(QPalette::Base).rgb();
        int drawn = 0;
        for (int x = 0; x < tree->indentation(); ++x)
            for (int y = row.top(); y <= row.bottom(); ++y)
                drawn += image.pixel(x, y) != base ? 1 : 0;
        return drawn;
    };
    EXPECT_GT(buttonPixels(), 0);
    tree->SetShowButtons(false);
    EXPECT_EQ(buttonPixels(), 0);
}

TEST_F(ParamTreeView, MenuGroupsMarkedOptionsUnderTheLastTopLevelItem) {
    QTreeWidgetItem* node =
        AddNode(R"(Pick <A HREF="M" CLASS="MENU" PROPS="A|#sm#A1|#sm#A2|B">B</A>)");
    WithMenu(node, 0, [](QMenu& menu) {
        const auto actions = menu.actions();
        ASSERT_EQ(actions.size(), 2);
        EXPECT_EQ(actions[0]->text(), "A");
        ASSERT_NE(actions[0]->menu(), nullptr);
        QStringList sub;
        for (const QAction* a : actions[0]->menu()->actions())
            sub << a->text();
        EXPECT_EQ(sub, QStringList({"A1", "A2"}));
        EXPECT_EQ(actions[1]->text(), "B");
        EXPECT_EQ(actions[1]->menu(), nullptr);
        ClickAction(menu, "B");
    });
    // The current value chosen again: announced, but nothing changed.
    EXPECT_EQ(log, QStringList({"Select:M=B"}));
    EXPECT_FALSE(tree->Editing());

    log.clear();
    WithMenu(node, 0, [](QMenu& menu) { menu.actions()[0]->menu()->actions()[1]->trigger(); });
    EXPECT_EQ(log, QStringList({"Select:M=A2", "Changed:M=B>A2"}));
    EXPECT_EQ(tree->GetLinkValue(node, "m"), "A2");
}

TEST_F(ParamTreeView, MenuWhoseFirstOptionIsMarkedPutsItAtTheTop) {
    QTreeWidgetItem* node = AddNode(R"(<A HREF="M" CLASS="MENU" PROPS="#sm#X|#sm#Y|Z">Z</A>)");
    WithMenu(node, 0, [](QMenu& menu) {
        const auto actions = menu.actions();
        ASSERT_EQ(actions.size(), 2);
        EXPECT_EQ(actions[0]->text(), "X");
        ASSERT_NE(actions[0]->menu(), nullptr);
        EXPECT_EQ(actions[0]->menu()->actions().size(), 1);
        EXPECT_EQ(actions[1]->text(), "Z");
    });
}

TEST_F(ParamTreeView, PopupHandlerFillsTheMenuOrVetoesIt) {
    QTreeWidgetItem* node = AddNode(R"(<A HREF="F" CLASS="MENU" PROPS="b|a">x</A>)");
    tree->SetParamListSorted(true);
    QStringList offered;
    tree->OnParamPopup = [&](auto*, auto*, const QString&, QStringList& values, bool&) {
        offered = values;
        values << "c";
    };
    WithMenu(node, 0, [](QMenu& menu) { EXPECT_EQ(menu.actions().size(), 3); });
    EXPECT_EQ(offered, QStringList({"a", "b"}));

    tree->OnParamPopup = [](auto*, auto*, const QString&, QStringList&, bool& doPopup) {
        doPopup = false;
    };
    ClickLink(node, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(tree->Editing());
}

TEST_F(ParamTreeView, EditCommitsTypedTextAndStoresEmptyParamForEmptyText) {
    QTreeWidgetItem* node = AddNode(R"(Value <A HREF="CVAL" CLASS="EDIT">old</A>)");
    ClickLink(node, 0);
    TPopupEdit* edit = tree->PopupEdit();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_TRUE(tree->Editing());
    EXPECT_EQ(edit->text(), "old");
    edit->clear();
    QTest::keyClicks(edit, R"(a<b & "c")");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(tree->Editing());
    EXPECT_EQ(tree->GetLinkValue(node, "CVAL"), R"(a<b & "c")");
    EXPECT_TRUE(TatParamTreeView::NodeText(node).contains("a&lt;b &amp; &quot;c&quot;</A>"));
    EXPECT_EQ(log, QStringList({R"(EditDone:CVAL=a<b & "c")",
                                "Select:CVAL=a&lt;b &amp; &quot;c&quot;",
                                "Changed:CVAL=old>a&lt;b &amp; &quot;c&quot;"}));

    ClickLink(node, 0);
    EXPECT_EQ(edit->text(), R"(a<b & "c")"); // shown as typed, not encoded twice
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(tree->GetLinkValue(node, "CVAL"), "?");

    ClickLink(node, 0);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "");
    QTest::keyClick(edit, Qt::Key_Escape);
}

TEST_F(ParamTreeView, EscapeCommitsNothingAndHoverWorksAgainAtOnce) {
    QTreeWidgetItem* node = AddNode(R"(Value <A HREF="CVAL" CLASS="EDIT">old</A>)");
    QStringList entered;
    tree->OnParamEnter = [&](auto*, auto*, const QString& href, const QString&) { entered << href; };
    ClickLink(node, 0);
    QTest::keyClicks(tree->PopupEdit(), "new");
    QTest::keyClick(tree->PopupEdit(), Qt::Key_Escape);
    EXPECT_FALSE(tree->PopupEdit()->isVisible());
    EXPECT_FALSE(tree->Editing());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(tree->GetLinkValue(node, "CVAL"), "old");

    QTest::mouseMove(tree->viewport(), QPoint(2, 250));
    QTest::mouseMove(tree->viewport(), LinkPoint(node, 0));
    EXPECT_EQ(entered, QStringList({"CVAL"}));
}

TEST_F(ParamTreeView, ACommitTheOwnerRejectsClosesTheEditorAndIsMadeOnce) {
    QTreeWidgetItem* node = AddNode(R"(<A HREF="E" CLASS="EDIT">x</A>)");
    int rejections = 1;
    tree->OnParamChanged = [&](auto*, auto*, const QString&, const QString&, const QString&) {
        if (rejections-- > 0)
            throw ts::Exception(QStringLiteral("Alias already in use"));
    };
    ClickLink(node, 0);
    TPopupEdit* edit = tree->PopupEdit();
    QTest::keyClicks(edit, "y");
    EXPECT_THROW(QTest::keyClick(edit, Qt::Key_Return), ts::Exception);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(tree->Editing());
    QApplication::processEvents();
    EXPECT_EQ(log, QStringList({"EditDone:E=y", "Select:E=y"}));
}

TEST_F(ParamTreeView, FocusLossCommitsTheEditorText) {
    QTreeWidgetItem* node = AddNode(R"(<A HREF="E" CLASS="EDIT">x</A>)");
    ClickLink(node, 0);
    QTest::keyClick(tree->PopupEdit(), Qt::Key_End);
    QTest::keyClicks(tree->PopupEdit(), "yz");
    tree->PopupEdit()->hide(); // the popup is dismissed: focus leaves it
    EXPECT_EQ(tree->GetLinkValue(node, "E"), "xyz");
    EXPECT_FALSE(tree->Editing());
}

TEST_F(ParamTreeView, ToggleSwitchesBetweenTheFirstTwoOptions) {
    const struct {
        const char* props;
        const char* value;
        const char* expected;
    } cases[] = {{"Yes|No", "Yes", "No"}, {"Yes|No", "Maybe", "Yes"}, {"Yes|No", "No", "Yes"},
                 {"Yes", "Yes", "Yes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.props) + " " + c.value);
        QTreeWidgetItem* node =
            AddNode(QString(R"(<A HREF="T" CLASS="TOGGLE" PROPS="%1">%2</A>)").arg(c.props, c.value));
        log.clear();
        ClickLink(node, 0);
        EXPECT_EQ(tree->GetLinkValue(node, "T"), c.expected);
        EXPECT_EQ(log.isEmpty(), QString(c.props) == "Yes");
    }
}

TEST_F(ParamTreeView, ListPreselectsTheCurrentValueAndCommitsTheChosenItem) {
    QTreeWidgetItem* node = AddNode(R"(<A HREF="L" CLASS="LIST" PROPS="Red|Green|Blue">green</A>)");
    ClickLink(node, 0);
    TPopupListBox* list = tree->PopupListBox();
    ASSERT_TRUE(list->isVisible());
    EXPECT_FALSE(tree->Editing()); // the list is not modal
    EXPECT_EQ(list->row(list->ChosenItem()), 1);
    EXPECT_GE(list->geometry().top(), tree->viewport()->mapToGlobal(tree->LinkRect(node, 0).bottomLeft()).y());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(tree->GetLinkValue(node, "L"), "Blue");

    QTreeWidgetItem* other = AddNode(R"(<A HREF="L2" CLASS="LIST" PROPS="Red|Green">Purple</A>)");
    ClickLink(other, 0);
    EXPECT_EQ(list->ChosenItem(), nullptr);
    QTest::keyClick(list, Qt::Key_Return); // nothing chosen: nothing happens
    EXPECT_TRUE(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(tree->GetLinkValue(other, "L2"), "Red");
}

TEST_F(ParamTreeView, MaskEditorStaysOpenUntilTheMaskIsFilled) {
    QTreeWidgetItem* node = AddNode(R"(<A HREF="Z" CLASS="MASK" PROPS="99-99">?</A>)");
    ClickLink(node, 0);
    TPopupMaskEdit* mask = tree->PopupMaskEdit();
    ASSERT_TRUE(mask->isVisible());
    QTest::keyClicks(mask, "12");
    QTest::keyClick(mask, Qt::Key_Return);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_TRUE(log.isEmpty());
    QTest::keyClicks(mask, "34");
    QTest::keyClick(mask, Qt::Key_Return);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(tree->GetLinkValue(node, "Z"), "12-34");
}

TEST_F(ParamTreeView, EditorsOpenWithTheirTextSelectedAndWideEnoughForIt) {
    QTreeWidgetItem* node = AddNode(
        R"(<A HREF="E" CLASS="EDIT">O</A> <A HREF="M" CLASS="MASK" PROPS="99-99">12-34</A> )"
        R"(<A HREF="S" CLASS="SPIN">7</A> <A HREF="D" CLASS="DATE">2000-01-01</A>)");
    ClickLink(node, 0);
    TPopupEdit* edit = tree->PopupEdit();
    EXPECT_EQ(edit->selectedText(), "O");
    QTest::keyClicks(edit, "Ord");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(tree->GetLinkValue(node, "E"), "Ord") << "typing replaces the value";

    ClickLink(node, 2);
    EXPECT_EQ(tree->PopupSpinEdit()->findChild<QLineEdit*>()->selectedText(), "7");
    QTest::keyClick(tree->PopupSpinEdit(), Qt::Key_Escape);

    ClickLink(node, 3);
    TPopupDatePicker* picker = tree->PopupDatePicker();
    EXPECT_EQ(picker->date(), QDate(2000, 1, 1));
    EXPECT_GE(picker->width(), picker->sizeHint().width()) << "the whole date shows";
    EXPECT_EQ(picker->findChild<QLineEdit*>()->selectedText(), picker->text());
    QTest::keyClick(picker, Qt::Key_Escape);
}

// A value longer than its link opens whole, and a value that could not show whole would show
// its beginning.
TEST_F(ParamTreeView, ALongValueOpensWhole) {
    const QString value = QStringLiteral("Alfreds Futterkiste und Söhne, Obere Str. 57, Berlin");
    QTreeWidgetItem* node = AddNode(R"(<A HREF="E" CLASS="EDIT">)" + value + "</A>");
    ClickLink(node, 0);
    TPopupEdit* edit = tree->PopupEdit();
    EXPECT_EQ(edit->selectedText(), value);
    EXPECT_EQ(edit->cursorPosition(), 0);
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect text = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    EXPECT_GT(text.width(), edit->fontMetrics().horizontalAdvance(value));
    QTest::keyClick(edit, Qt::Key_Escape);
}

TEST_F(ParamTreeView, SpinAndDateEditorsStartAtTheValueAndCommitTheirText) {
    QTreeWidgetItem* node = AddNode(R"(<A HREF="S" CLASS="SPIN"> 41 </A> <A HREF="D" CLASS="DATE">x</A>)");
    ClickLink(node, 0);
    TPopupSpinEdit* spin = tree->PopupSpinEdit();
    EXPECT_EQ(spin->value(), 41);
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(tree->GetLinkValue(node, "S"), "42");

    TPopupDatePicker* picker = tree->PopupDatePicker();
    const QDate before = picker->date();
    ClickLink(node, 1);
    EXPECT_EQ(picker->date(), before); // "x" does not parse
    picker->setDate(QDate(2024, 2, 29));
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(tree->GetLinkValue(node, "D"), "2024-02-29");
    ClickLink(node, 1);
    EXPECT_EQ(picker->date(), QDate(2024, 2, 29));
    QTest::keyClick(picker, Qt::Key_Escape);

    QTreeWidgetItem* timeNode = AddNode(R"(<A HREF="T" CLASS="TIME">10:30:05</A>)");
    ClickLink(timeNode, 0);
    EXPECT_TRUE(picker->TimeMode());
    EXPECT_EQ(picker->time(), QTime(10, 30, 5));
    picker->setTime(QTime(23, 59, 1));
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(tree->GetLinkValue(timeNode, "T"), "23:59:01");
}

// Values are stored in ISO form whatever the locale, so one written under a locale reads back
// under another; the picker shows the locale's form, the year in full ("M/d/yy" in the US).
TEST_F(ParamTreeView, DateAndTimeLinksStoreIsoFormsAndShowTheLocales) {
    const QLocale previous;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
    struct Case {
        QLocale locale;
        QDate date;
        const char* shownDate;
        QTime time;
        const char* shownTime;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QDate(1951, 7, 1), "7/1/1951",
         QTime(23, 59, 1), "11:59:01 PM"},
        {QLocale(QLocale::German, QLocale::Germany), QDate(2024, 2, 29), "29.02.2024", QTime(8, 5, 9), "08:05:09"},
        {QLocale::c(), QDate(2031, 12, 31), "31 Dec 2031", QTime(0, 0, 0), "00:00:00"},
    };
    QTreeWidgetItem* node = AddNode(R"(<A HREF="D" CLASS="DATE">?</A> <A HREF="T" CLASS="TIME">?</A>)");
    TPopupDatePicker* picker = tree->PopupDatePicker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        ClickLink(node, 0);
        picker->setDate(c.date);
        EXPECT_EQ(picker->text(), QString::fromUtf8(c.shownDate));
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_EQ(tree->GetLinkValue(node, "D"), c.date.toString(Qt::ISODate));
        ClickLink(node, 1);
        picker->setTime(c.time);
        EXPECT_EQ(picker->text(), QString::fromUtf8(c.shownTime));
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_EQ(tree->GetLinkValue(node, "T"), c.time.toString("HH:mm:ss"));
    }
    // What the last locale wrote reads back under each of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        ClickLink(node, 0);
        EXPECT_EQ(picker->date(), cases[std::size(cases) - 1].date);
        QTest::keyClick(picker, Qt::Key_Escape);
        ClickLink(node, 1);
        EXPECT_EQ(picker->time(), cases[std::size(cases) - 1].time);
        QTest::keyClick(picker, Qt::Key_Escape);
    }
}

TEST_F(ParamTreeView, AClickedRowShowsTheFocusFrame) {
    AddNode("first row");
    QTreeWidgetItem* second = AddNode("second row");
    tree->SetShowSelection(false);
    const QRect row = tree->visualItemRect(second);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 20, row.center().y()));
    ASSERT_EQ(tree->currentItem(), second);
    const QImage image = tree->viewport()->grab().toImage();
    const QColor base = tree->palette().color(QPalette::Base);
    int framed = 0;
    for (int x = row.left(); x < row.right() - 4; ++x)
        framed += image.pixelColor(x, row.top()) != base || image.pixelColor(x, row.bottom()) != base;
    EXPECT_GT(framed, 20) << "a frame is drawn round the row";
}

TEST_F(ParamTreeView, HintsShowTheLinkHintOrItsHrefUnlessSuppressed) {
    QTreeWidgetItem* node =
        AddNode(R"(<A HREF="A" HINT="Pick a table">a</A> and <A HREF="B">b</A>)");
    tree->SetParamHint(true);
    QStringList asked;
    bool show = true;
    tree->OnParamHint = [&](auto*, auto*, const QString& href, QString& hint, bool& showHint) {
        asked << href + "=" + hint;
        showHint = show;
    };
    const auto hover = [&](int link) {
        const QPoint at = LinkPoint(node, link);
        QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &help);
    };
    tree->move(100, 100);
    hover(0);
    EXPECT_EQ(QToolTip::text(), "Pick a table");
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        tip = w->inherits("QTipLabel") && w->isVisible() ? w : tip;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->pos(), tree->viewport()->mapToGlobal(LinkPoint(node, 0)) + QPoint(10, -10))
        << "10 pixels right of and above the mouse";
    hover(1);
    EXPECT_EQ(QToolTip::text(), "B");
    show = false;
    hover(0);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    EXPECT_EQ(asked, QStringList({"A=Pick a table", "B=B", "A=Pick a table"}));
}

TEST_F(ParamTreeView, DirectoryLinkAsksForAFolderThroughTheInteraction) {
    ts::ScriptedInteraction interaction;
    interaction.folderAnswers = {QString("/data/a&b"), std::nullopt};
    QTreeWidgetItem* node = AddNode(R"(<A HREF="P" CLASS="DIR">?</A>)");
    const QPoint mouse = tree->viewport()->mapToGlobal(LinkPoint(node, 0));
    ClickLink(node, 0);
    ASSERT_TRUE(interaction.lastFolderPosition);
    EXPECT_GT(interaction.lastFolderPosition->y(), mouse.y()) << "below the link";
    EXPECT_LE(interaction.lastFolderPosition->x(), mouse.x()) << "from its left edge";
    EXPECT_GT(interaction.lastFolderPosition->x(), mouse.x() - 40);
    EXPECT_EQ(tree->GetLinkValue(node, "P"), "/data/a&b");
    EXPECT_EQ(log, QStringList({"Select:P=/data/a&amp;b", "Changed:P=?>/data/a&amp;b"}));
    log.clear();
    ClickLink(node, 0);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(interaction.Texts(ts::ScriptedInteraction::Shown::Folder),
              QStringList({"Select directory", "Select directory"}));
    EXPECT_FALSE(tree->Editing());
}

TEST_F(ParamTreeView, QueryCustomAndClasslessLinksGoToTheirHandlers) {
    QTreeWidgetItem* node = AddNode(
        R"(<A HREF="Q" CLASS="QUERY">q</A> <A HREF="C" CLASS="CUSTOM" PROPS="a&amp;b">c</A> <A HREF="N">n</A>)");
    tree->OnParamPrepare = [this](auto*, auto*, const QString& href, QString& value) {
        log << "Prepare:" + href + "=" + value;
    };
    tree->OnParamQuery = [](auto*, auto*, const QString&, QString& value) { value = "picked"; };
    QRect customRect;
    tree->OnParamCustomEdit = [&](auto*, auto*, const QString& href, const QString& value,
                                  const QString& props, const QRect& rect) {
        log << "Custom:" + href + "=" + value + "/" + props;
        customRect = rect;
    };
    tree->OnParamClick = [](auto*, auto*, const QString&, QString& value) { value += "!"; };

    ClickLink(node, 0);
    ClickLink(node, 1);
    EXPECT_TRUE(tree->Editing()); // until the owner's editor commits
    const QRect link = tree->LinkRect(node, 1);
    EXPECT_EQ(customRect, QRect(tree->viewport()->mapToGlobal(link.topLeft()) + QPoint(2, -2), link.size()));
    tree->SetLinkValue("C", "done");
    ClickLink(node, 2);
    EXPECT_EQ(log, QStringList({"Prepare:Q=q", "EditDone:Q=picked", "Select:Q=picked",
                                "Changed:Q=q>picked", "Prepare:C=c", "Custom:C=c/a&amp;b",
                                "EditDone:C=done", "Select:C=done", "Changed:C=c>done",
                                "Prepare:N=n", "EditDone:N=n!", "Select:N=n!",
                                "Changed:N=n>n!"}));
}

TEST_F(ParamTreeView, ClickingACheckBoxTogglesItsValue) {
    QTreeWidgetItem* node =
        AddNode(R"(<CONTROL TYPE="CHECK" VALUE="TRUE" ID="act" WIDTH="16"> Active)");
    QRect box;
    const int y = tree->visualItemRect(node).center().y();
    for (int x = 0; x < 80 && box.isEmpty(); ++x) {
        if (const auto hit = tree->NodeLayout(node).CheckBoxAt(QPoint(x, y)))
            box = hit->rect;
    }
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(TatParamTreeView::NodeText(node),
              R"(<CONTROL ID="act" VALUE="FALSE" WIDTH="16" TYPE="CHECK"> Active)");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(TatParamTreeView::NodeText(node).contains(R"(VALUE="TRUE")"));
}

TEST_F(ParamTreeView, ArrowsMoveTheFocusedLinkAndEnterOpensIt) {
    QTreeWidgetItem* node = AddNode(
        R"(<A HREF="A" CLASS="EDIT">a</A> <A HREF="B" CLASS="EDIT">b</A> <A HREF="C" CLASS="EDIT">c</A>)");
    QTreeWidgetItem* single = AddNode(R"(only <A HREF="S" CLASS="EDIT">s</A>)");
    AddNode("child", single);
    tree->setFocus();
    tree->setCurrentItem(node);
    EXPECT_EQ(tree->FocusedLink(), 0);
    QTest::keyClick(tree.get(), Qt::Key_Left);
    EXPECT_EQ(tree->FocusedLink(), 0);
    QTest::keyClick(tree.get(), Qt::Key_Right);
    QTest::keyClick(tree.get(), Qt::Key_Right);
    QTest::keyClick(tree.get(), Qt::Key_Right);
    EXPECT_EQ(tree->FocusedLink(), 2);
    QTest::keyClick(tree.get(), Qt::Key_Left);
    EXPECT_EQ(tree->FocusedLink(), 1);
    QTest::keyClick(tree.get(), Qt::Key_Return);
    ASSERT_TRUE(tree->PopupEdit()->isVisible());
    EXPECT_EQ(tree->PopupEdit()->Link().href, "B");
    QTest::keyClick(tree->PopupEdit(), Qt::Key_Escape);

    // One link only: the arrow is the tree's, which expands the node.
    tree->setCurrentItem(single);
    EXPECT_EQ(tree->FocusedLink(), 0);
    QTest::keyClick(tree.get(), Qt::Key_Right);
    EXPECT_TRUE(single->isExpanded());
}

TEST(ParamTreeViewInADialog, EnterStaysWithTheTreeOnARowWithoutLinks) {
    QDialog dialog;
    auto* tree = new TatParamTreeView(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(tree);
    layout->addWidget(ok);
    auto* node = new QTreeWidgetItem(tree);
    TatParamTreeView::SetNodeText(node, QStringLiteral("<B>Source tables</B>"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    tree->setFocus();
    tree->setCurrentItem(node);
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(ParamTreeView, EnterBeyondTheLinksOpensTheFirst) {
    QTreeWidgetItem* node = AddNode(R"(<A HREF="A" CLASS="EDIT">a</A>)");
    tree->setFocus();
    tree->setCurrentItem(node);
    tree->SetFocusedLink(4);
    QTest::keyClick(tree.get(), Qt::Key_Return);
    EXPECT_EQ(tree->FocusedLink(), 0);
    EXPECT_TRUE(tree->PopupEdit()->isVisible());
    QTest::keyClick(tree->PopupEdit(), Qt::Key_Escape);
}

TEST_F(ParamTreeView, AdvanceOnReturnOpensTheNextLinkAndWraps) {
    QTreeWidgetItem* first = AddNode(R"(<A HREF="E1" CLASS="EDIT">one</A>)");
    QTreeWidgetItem* second =
        AddNode(R"(<A HREF="E2" CLASS="EDIT">two</A> and <A HREF="E3" CLASS="EDIT">three</A>)");
    tree->SetAdvanceOnReturn(true);
    ClickLink(second, 0);
    QTest::keyClick(tree->PopupEdit(), Qt::Key_Return);
    EXPECT_EQ(tree->currentItem(), second);
    EXPECT_EQ(tree->FocusedLink(), 1);
    ASSERT_TRUE(tree->PopupEdit()->isVisible());
    EXPECT_EQ(tree->PopupEdit()->Link().href, "E3");
    QTest::keyClick(tree->PopupEdit(), Qt::Key_Return);
    EXPECT_EQ(tree->currentItem(), first);
    EXPECT_EQ(tree->FocusedLink(), 0);
    EXPECT_EQ(tree->PopupEdit()->Link().href, "E1");
    QTest::keyClick(tree->PopupEdit(), Qt::Key_Escape);

    tree->SetAdvanceOnReturn(false);
    ClickLink(first, 0);
    QTest::keyClick(tree->PopupEdit(), Qt::Key_Return);
    EXPECT_FALSE(tree->PopupEdit()->isVisible());
    EXPECT_EQ(tree->currentItem(), first);
}

TEST_F(ParamTreeView, HoverRaisesEnterAndExitAndShowsTheHandCursor) {
    QTreeWidgetItem* node = AddNode(
        R"(See <A HREF="A" CLASS="EDIT">x&amp;y</A><A HREF="B" CLASS="EDIT">b</A> end)");
    QStringList events;
    tree->OnParamEnter = [&](auto*, auto*, const QString& href, const QString& value) {
        events << "Enter:" + href + "=" + value;
    };
    tree->OnParamExit = [&](auto*, auto*, const QString& href, const QString& value) {
        events << "Exit:" + href + "=" + value;
    };
    QTest::mouseMove(tree->viewport(), LinkPoint(node, 0));
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(tree->viewport(), LinkPoint(node, 1)); // straight on: no second enter
    QTest::mouseMove(tree->viewport(), QPoint(2, 250));
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(events, QStringList({"Enter:A=x&amp;y", "Exit:B=b"}));
}

// With the hover colours off, as the builder has them, the link under the mouse is underlined:
// adjacent links read as two.
TEST_F(ParamTreeView, TheLinkUnderTheMouseIsUnderlined) {
    tree->SetHover(false);
    QTreeWidgetItem* node =
        AddNode(R"(<A HREF="A" CLASS="MENU">first</A><A HREF="B" CLASS="MENU">second</A>)");
    const QRect a = tree->LinkRect(node, 0);
    const QRect b = tree->LinkRect(node, 1);
    const auto shot = [&](const QPoint& mouse) {
        QTest::mouseMove(tree->viewport(), mouse);
        return tree->viewport()->grab().toImage();
    };
    const QImage plain = shot(QPoint(2, 250));
    const QImage overA = shot(a.center());
    const QImage overB = shot(b.center());
    EXPECT_NE(overA.copy(a), plain.copy(a));
    EXPECT_EQ(overA.copy(b), plain.copy(b));
    EXPECT_EQ(overB.copy(a), plain.copy(a));
    EXPECT_NE(overB.copy(b), plain.copy(b));
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
