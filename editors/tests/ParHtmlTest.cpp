#include "ParHtmlMarkup.h"
#include "ParamLinkText.h"
#include "atParHTML.h"
#include "QtPrinters.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace ts;

namespace {

struct LinkCase {
    const char* html;
    QStringList hrefs;
    QStringList classes;
    QStringList values;
};

TEST(ParamLinkText, ReadsLinksOfNodeTexts) {
    const LinkCase cases[] = {
        {"no links <B>at all</B>", {}, {}, {}},
        {R"(Select <A HREF="FKND" CLASS="MENU">all</A> of <A HREF="FNAM" CLASS="edit">Name</A>)",
         {"FKND", "FNAM"}, {"MENU", "EDIT"}, {"all", "Name"}},
        {R"(<a class="toggle" props="Yes|No" href="T1">Yes</a>)", {"T1"}, {"TOGGLE"}, {"Yes"}},
        {R"(<A HREF="X"></A> then <A HREF="Y">a &amp; b</A>)", {"X", "Y"}, {"", ""},
         {"", "a &amp; b"}},
        {R"(<A HREF="U" CLASS="MENU"><FONT color="#FF0000">(<B>undefined</B>)</FONT></A>)",
         {"U"}, {"MENU"}, {""}},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.html);
        const auto links = ParseParamLinks(QString::fromUtf8(c.html));
        QStringList hrefs, classes, values;
        for (const ParamLink& link : links) {
            hrefs << link.href;
            classes << link.linkClass;
            values << link.value;
        }
        EXPECT_EQ(hrefs, c.hrefs);
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(values, c.values);
        const ParHtmlLayout layout(QString::fromUtf8(c.html), QRect(0, 0, 800, 20), QFont());
        EXPECT_EQ(layout.LinkCount(), c.hrefs.size());
    }
}

TEST(ParamLinkText, FindsTheFirstOfTwoHrefsThatDifferOnlyInCase) {
    const auto links =
        ParseParamLinks(R"(<A HREF="abc">first</A> <A HREF="ABC">second</A>)");
    EXPECT_EQ(FindParamLink(links, "Abc"), 0);
    EXPECT_EQ(FindParamLink(links, "missing"), -1);
}

TEST(ParamLinkText, SplitsOptionsAfterDecoding) {
    EXPECT_EQ(SplitLinkOptions("a||b|"), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitLinkOptions("&lt;|&gt;=|x &amp; y"), QStringList({"<", ">=", "x & y"}));
    EXPECT_EQ(SplitLinkOptions(""), QStringList());
}

TEST(Entities, DecodingUndoesEncodingExactly) {
    for (const QString& text : {QString("a<b & \"c\" > d"), QString("&quot;"), QString("&amp;lt;"),
                                QString("plain"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(DecodeEntities(EncodeEntities(text)), text);
    }
    EXPECT_EQ(EncodeEntities(u"<&\">"), "&lt;&amp;&quot;&gt;");
    EXPECT_EQ(DecodeDisplayEntities(u"a&nbsp;b"), QString("a") + QChar(0xA0) + "b");
    EXPECT_EQ(DecodeEntities(u"a&nbsp;b"), "a&nbsp;b");
}

TEST(ParamLinkText, ReplacesOnlyTheNamedLinksValue) {
    const QString html = R"(<A HREF="A">x</A> and <A HREF="B">x</A>)";
    const auto links = ParseParamLinks(html);
    EXPECT_EQ(ReplaceLinkValue(html, links[1], "y"), R"(<A HREF="A">x</A> and <A HREF="B">y</A>)");
}

TEST(ParamLinkText, TogglingACheckBoxRewritesItsTagInFixedOrder) {
    const QString html =
        R"(<CONTROL TYPE="CHECK" WIDTH="15" VALUE="true" ID="c<1>"> Active <CONTROL TYPE="CHECK" ID="c2">)";
    EXPECT_EQ(ToggleCheckBox(html, 0),
              R"(<CONTROL ID="c&lt;1&gt;" VALUE="FALSE" WIDTH="15" TYPE="CHECK"> Active <CONTROL TYPE="CHECK" ID="c2">)");
    EXPECT_EQ(ToggleCheckBox(html, 1),
              R"(<CONTROL TYPE="CHECK" WIDTH="15" VALUE="true" ID="c<1>"> Active <CONTROL ID="c2" VALUE="TRUE" WIDTH="" TYPE="CHECK">)");
    EXPECT_EQ(ToggleCheckBox(R"(<CONTROL TYPE="RADIO" VALUE="TRUE">)", 0),
              R"(<CONTROL TYPE="RADIO" VALUE="TRUE">)");
}

TEST(ParamLinkText, PlainTextForTheNativeTree) {
    EXPECT_EQ(PlainNodeText(R"(<B>Fields</B><br>of <A HREF="T">a &lt; b</A><hr>end)"),
              "Fields\nof a < b\nend");
    EXPECT_EQ(PlainNodeText(QString(300, 'x')).size(), 255);
}

TEST(ParHtmlLayout, HitTestsAtLinkRectanglesAnswerTheLink) {
    const QString html =
        R"(Add <A HREF="NEW" CLASS="MENU">new table</A> to <B>the</B> <A HREF="T2">list</A>)";
    const ParHtmlLayout layout(html, QRect(10, 5, 600, 20), QFont());
    ASSERT_EQ(layout.LinkCount(), 2);
    for (int i = 0; i < layout.LinkCount(); ++i) {
        const QRect rect = layout.LinkRect(i);
        ASSERT_FALSE(rect.isEmpty());
        const auto hit = layout.LinkAt(rect.center());
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->index, i);
        EXPECT_EQ(hit->href, layout.LinkHref(i));
        EXPECT_EQ(hit->rect, rect);
    }
    EXPECT_EQ(layout.LinkHref(0), "NEW");
    EXPECT_GT(layout.LinkRect(1).left(), layout.LinkRect(0).right());
    EXPECT_FALSE(layout.LinkAt(QPoint(11, 10))); // "Add"
    EXPECT_FALSE(layout.LinkAt(QPoint(700, 10)));
}

TEST(ParHtmlLayout, WordWrapKeepsEveryLinkInsideAndHittable) {
    QString html;
    for (int i = 0; i < 12; ++i)
        html += QString(R"(word <A HREF="L%1" CLASS="EDIT">value %1</A> )").arg(i);
    const QRect rect(0, 0, 120, 16);
    const ParHtmlLayout layout(html, rect, QFont());
    EXPECT_GT(layout.Height(), 3 * 16);
    ASSERT_EQ(layout.LinkCount(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const QRect link = layout.LinkRect(i);
        EXPECT_GE(link.left(), rect.left());
        EXPECT_LE(link.right(), rect.right());
        const auto hit = layout.LinkAt(link.topLeft() + QPoint(2, 2));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->href, QString("L%1").arg(i));
    }
    const ParHtmlLayout unwrapped(html, rect, QFont(), ParHtmlOptions{false, 0, nullptr});
    EXPECT_EQ(unwrapped.LinkRect(0).top(), unwrapped.LinkRect(11).top());
}

TEST(ParHtmlLayout, BreaksLinesAtBrWithLineSpacing) {
    const QString html = R"(<A HREF="A">one</A><BR><A HREF="B">two</A>)";
    const ParHtmlLayout tight(html, QRect(0, 0, 500, 10), QFont());
    const ParHtmlLayout spaced(html, QRect(0, 0, 500, 10), QFont(), ParHtmlOptions{true, 7, nullptr});
    EXPECT_GT(tight.LinkRect(1).top(), tight.LinkRect(0).bottom());
    EXPECT_EQ(spaced.LinkRect(1).top() - tight.LinkRect(1).top(), 7);
    EXPECT_EQ(spaced.Height() - tight.Height(), 7);
}

TEST(ParHtmlLayout, AnswersTheCheckBoxUnderAPoint) {
    const QString html = R"(<CONTROL TYPE="CHECK" ID="active" VALUE="TRUE" WIDTH="20"> Active)";
    const ParHtmlLayout layout(html, QRect(0, 0, 300, 20), QFont());
    const auto check = layout.CheckBoxAt(QPoint(3, 10));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->index, 0);
    EXPECT_EQ(check->type, "CHECK");
    EXPECT_EQ(check->id, "active");
    EXPECT_EQ(check->value, "TRUE");
    EXPECT_GE(check->rect.width(), 20);
    EXPECT_FALSE(layout.CheckBoxAt(check->rect.topRight() + QPoint(30, 0)));
}

TEST(ParHtmlLayout, ImagesTakeTheirWidthAndUnknownIndexesAreSkipped) {
    const QList<QPixmap> images{QPixmap(16, 16), QPixmap(30, 12)};
    const ParHtmlOptions options{true, 0, &images};
    const ParHtmlLayout withImage(R"(<IMG src="idx:1"><A HREF="A">x</A>)", QRect(0, 0, 300, 20),
                                  QFont(), options);
    const ParHtmlLayout missing(R"(<IMG src="idx:7"><A HREF="A">x</A>)", QRect(0, 0, 300, 20),
                                QFont(), options);
    EXPECT_EQ(withImage.LinkRect(0).left(), 30);
    EXPECT_EQ(missing.LinkRect(0).left(), 0);
}

} // namespace
