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

TEST(QueryCommands, DuplicateAsksBeforeOverwritingAnotherDefinition) {
    ts::ScriptedInteraction script;
    TatVisualQuery vq;
    TatMetaSqlDef& first = *vq.CurrentMetaSqlDef();
    first.MetaSql()->SQLTables().Add().SetTableName("Orders");
    vq.NewQuery();
    vq.CurrentMetaSqlDef()->SetTitle("Other");
    vq.SwitchToDefinition(&first);

    script.inputAnswers = {QStringLiteral("(New visual query)")}; // its own title
    vq.DuplicateQuery();
    EXPECT_EQ(Titles(vq), QStringList({"(New visual query)", "Other"}));
    EXPECT_TRUE(script.Texts(ts::ScriptedInteraction::Shown::Confirmation).isEmpty());

    script.inputAnswers = {QStringLiteral("OTHER")};
    script.confirmAnswers = {false};
    vq.DuplicateQuery();
    EXPECT_EQ(script.Texts(ts::ScriptedInteraction::Shown::Confirmation),
              QStringList{"Query 'OTHER' already exists. Confirm overwriting?"});
    EXPECT_EQ(script.shown.back().buttons, ts::Interaction::ConfirmButtons::YesCancel);
    EXPECT_EQ(vq.MetaSqlDefs()[1].MetaSql()->SQLTables().Count(), 0) << "declined: unchanged";
    EXPECT_EQ(vq.CurrentMetaSqlDef(), &first);

    script.inputAnswers = {QStringLiteral("OTHER")};
    script.confirmAnswers = {true};
    vq.DuplicateQuery();
    EXPECT_EQ(Titles(vq), QStringList({"(New visual query)", "OTHER"}));
    EXPECT_EQ(vq.MetaSqlDefs()[1].MetaSql()->SQLTables().Count(), 1) << "a copy of the query";
    EXPECT_NE(vq.MetaSqlDefs()[1].MetaSql(), first.MetaSql());
    EXPECT_EQ(vq.CurrentMetaSqlDef(), vq.MetaSqlDefs().Items(1));

    script.inputAnswers = {QStringLiteral("Copy")};
    vq.DuplicateQuery();
    EXPECT_EQ(Titles(vq), QStringList({"(New visual query)", "OTHER", "Copy"}));
    script.inputAnswers = {std::nullopt};
    vq.DuplicateQuery();
    EXPECT_EQ(vq.MetaSqlDefs().Count(), 3) << "a cancelled input box ends the command";
}

TEST(QueryCommands, DeletingTheOnlyDefinitionLeavesANewEmptyOne) {
    ts::ScriptedInteraction script;
    TatVisualQuery vq;
    TatMetaSqlDef* only = vq.CurrentMetaSqlDef();
    only->SetTitle("Orders");
    only->MetaSql()->SQLTables().Add().SetTableName("Orders");
    script.confirmAnswers = {false};
    vq.DeleteQuery();
    EXPECT_EQ(Titles(vq), QStringList{"Orders"});
    script.confirmAnswers = {true};
    vq.DeleteQuery();
    EXPECT_EQ(script.Texts(ts::ScriptedInteraction::Shown::Confirmation).last(),
              "Confirm to exclude all definitions of query 'Orders'?");
    EXPECT_EQ(script.shown.back().buttons, ts::Interaction::ConfirmButtons::YesCancel);
    EXPECT_EQ(Titles(vq), QStringList{"(New visual query)"});
    EXPECT_EQ(vq.CurrentMetaSqlDef()->MetaSql()->SQLTables().Count(), 0);
    EXPECT_EQ(vq.findChildren<TatMetaSQL*>().size(), 1) << "the deleted model went with it";
}

TEST(QueryCommands, DialectSettingsReachEveryOwnedModel) {
    ts::ScriptedInteraction script;
    TatVisualQuery vq;
    TatMetaSqlDef& def = *vq.CurrentMetaSqlDef();
    TatParamDef& list = def.ParamDefs().Add();
    list.SetParamType(ptQueryList);
    list.SetMetaSqlStr("SELECT ShipperID, CompanyName FROM Shippers");
    vq.NewQuery();

    vq.SetSQLSyntax(ssMSSQL);
    for (const TatMetaSqlDef& d : vq.MetaSqlDefs())
        EXPECT_EQ(d.ExistingMetaSql()->SQLSyntax(), ssMSSQL);
    ASSERT_NE(list.ExistingMetaSql(), nullptr) << "list models are made to take the dialect";
    EXPECT_EQ(list.ExistingMetaSql()->SQLSyntax(), ssMSSQL);
    EXPECT_EQ(list.ExistingMetaSql()->SQLTables().Count(), 1) << "read from its SQL";
    EXPECT_EQ(list.ExistingMetaSql()->objectName(), "") << "never stored as a child";

    vq.SyntaxConf().SetIDOpenDelim("<");
    EXPECT_EQ(vq.MetaSqlDefs()[1].ExistingMetaSql()->SyntaxConf().IDOpenDelim(), "<");
    EXPECT_EQ(list.ExistingMetaSql()->SyntaxConf().IDOpenDelim(), "<");

    vq.SetQualifiedFieldAliases(true);
    vq.SetFieldAliasSeparator("__");
    EXPECT_TRUE(def.ExistingMetaSql()->SQLFields().QualifiedFieldAliases());
    EXPECT_EQ(list.ExistingMetaSql()->SQLFields().FieldAliasSeparator(), "__");
    vq.NewQuery();
    EXPECT_EQ(vq.CurrentMetaSqlDef()->MetaSql()->SQLFields().FieldAliasSeparator(), "__")
        << "new models take the control's settings";
    EXPECT_EQ(vq.CurrentMetaSqlDef()->MetaSql()->SyntaxConf().IDOpenDelim(), "<");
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
