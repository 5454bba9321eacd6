#include "ScriptedInteraction.h"
#include "VisualQueryImages.h"
#include "atVisualQuery.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QStringList Titles(const TatVisualQuery& vq) {
    QStringList titles;
    for (const TatMetaSqlDef& def : vq.MetaSqlDefs())
        titles << def.Title();
    return titles;
}

} // namespace

TEST(QueryCommands, NewQueryCountsPastTakenTitles) {
    ts::ScriptedInteraction script;
    TatVisualQuery vq;
    EXPECT_EQ(vq.CurrentMetaSqlDef()->Title(), "(New visual query)");
    EXPECT_EQ(vq.CurrentMetaSqlDef()->MetaSQLName(), "MetaSql1");
    vq.NewQuery();
    vq.NewQuery();
    EXPECT_EQ(Titles(vq), QStringList({"(New visual query)", "(New visual query) (1)",
                                       "(New visual query) (2)"}));
    EXPECT_EQ(vq.CurrentMetaSqlDef(), vq.MetaSqlDefs().Items(2));
    EXPECT_EQ(vq.CurrentMetaSqlDef()->MetaSQLName(), "MetaSql3");
}

TEST(VisualQueryImages, ElevenStateImagesWithBlanksWhereTheTreeShowsNone) {
    const QList<QPixmap> images = VisualQueryStateImages();
    ASSERT_EQ(images.size(), 11);
    for (int i = 0; i < images.size(); ++i) {
        EXPECT_EQ(images[i].size(), QSize(16, 16)) << i;
        const QImage pixels = images[i].toImage().convertToFormat(QImage::Format_ARGB32);
        bool drawn = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn = drawn || qAlpha(pixels.pixel(x, y)) != 0;
        EXPECT_EQ(drawn, i != 0 && i != 7) << "image " << i;
    }
}
