#include "TreeFixture.h"

#include <QImage>

namespace {

int PixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

using TreeScreenshot = TreeFixture;

// Writes editors-tree.png into the build folder for a look by eye; checks the colours it must show.
TEST_F(TreeScreenshot, ShowsSentencesLinksSelectionAndHover) {
    const QString undefined = R"(<FONT color="#FF0000">(<B>undefined</B>)</FONT>)";
    tree->SetShowSelection(true);
    tree->SetSelectionColor(QColor(0x33, 0x66, 0xCC));
    tree->SetSelectionFontColor(Qt::white);
    QTreeWidgetItem* title = AddNode(R"(<B>Query</B> <A HREF="TIT" CLASS="EDIT">Orders by customer</A>)");
    QTreeWidgetItem* tables = AddNode("<B>Source tables</B>", title);
    AddNode(R"(Table <A HREF="TNAM" CLASS="MENU">Orders</A> as <A HREF="TALI" CLASS="EDIT">O</A>)", tables);
    QTreeWidgetItem* joined = AddNode(
        R"(Table <A HREF="TNAM" CLASS="MENU">Customers</A> <A HREF="JOIN" CLASS="MENU">with</A> )" + undefined, tables);
    QTreeWidgetItem* conditions = AddNode("<B>Filter conditions</B>", title);
    QTreeWidgetItem* condition = AddNode(
        R"(<A HREF="CNT" CLASS="MENU">When</A> <A HREF="CFLD" CLASS="MENU">Country</A> <A HREF="COPR" CLASS="MENU">is equal to</A> <A HREF="CVAL" CLASS="EDIT">)" +
            undefined + "</A> and the rest of this sentence wraps onto a second line",
        conditions);
    AddNode(R"(<A HREF="NEW" CLASS="MENU">(new condition)</A>)", conditions);
    tree->expandAll();
    tree->setFocus();
    tree->setCurrentItem(joined);
    QTest::mouseMove(tree->viewport(), LinkPoint(condition, 1));
    QApplication::processEvents();

    const QImage shot = tree->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(shot.save(QStringLiteral(TS_BINARY_DIR "/editors-tree.png")));
    EXPECT_GT(PixelsOf(shot, QColor(0xFF, 0, 0)), 20);           // undefined markers
    EXPECT_GT(PixelsOf(shot, tree->ParamColor()), 100);          // links and hover
    EXPECT_GT(PixelsOf(shot, tree->SelectionColor()), 1000);     // the selected row
    EXPECT_GT(tree->visualItemRect(condition).height(), tree->visualItemRect(joined).height());
}

} // namespace
