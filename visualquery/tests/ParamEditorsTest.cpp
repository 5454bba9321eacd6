#include "connection/ConnectionString.h"
#include "connection/Connection.h"
#include "Exception.h"
#include "ModelBuilder.h"
#include "ParamTextValue.h"
#include "QtPrinters.h"
#include "connection/Query.h"
#include "ScriptedInteraction.h"
#include "Variant.h"
#include "atADODatabase.h"
#include "atCheckListEdit.h"
#include "atQueryCombo.h"
#include "atVisualQuery.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmtest;

TEST(ParamText, WordsAndConversionsByType) {
    const QDateTime now(QDate(2024, 2, 29), QTime(13, 45, 10));
    const auto lookup = [](const QString& name) -> std::optional<QString> {
        if (name == "other")
            return QStringLiteral("42");
        return std::nullopt;
    };
    using K = ParamTextValue;
    struct Case {
        QString text;
        ts::TFieldType type;
        ParamTextValue::Kind kind;
        QVariant value;
    };
    const Case cases[] = {
        {"", ts::ftString, K::Off, {}},
        {"  OfF ", ts::ftString, K::Off, {}},
        {" NuLL", ts::ftInteger, K::Null, ts::NullVariant()},
        {"Date", ts::ftDate, K::Value, QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {" TODAY ", ts::ftString, K::Value, "29/02/2024"},
        {"now", ts::ftDateTime, K::Value, now},
        {"Day", ts::ftInteger, K::Value, 29},
        {"month", ts::ftString, K::Value, "2"},
        {"YEAR", ts::ftInteger, K::Value, 2024},
        {"= Other", ts::ftInteger, K::Value, 42},
        {"Speedy Express", ts::ftString, K::Value, "Speedy Express"},
        {"  kept as typed ", ts::ftString, K::Value, "  kept as typed "},
        {"17", ts::ftInteger, K::Value, 17},
        {"true", ts::ftBoolean, K::Value, true},
        {"no", ts::ftBoolean, K::Value, false},
        {"2.5", ts::ftFloat, K::Value, 2.5},
        {"51.3", ts::ftCurrency, K::Value, 51.3},
        {"31/12/2008", ts::ftDate, K::Value, QDateTime(QDate(2008, 12, 31), QTime(0, 0))},
        {"31/12/2008 10:30", ts::ftDateTime, K::Value, QDateTime(QDate(2008, 12, 31), QTime(10, 30))},
        {"2008-12-31", ts::ftDate, K::Value, QDateTime(QDate(2008, 12, 31), QTime(0, 0))},
        {"x", ts::ftUnknown, K::Value, "x"},
    };
    for (const Case& c : cases) {
        const ParamTextValue v = ReadParamText(c.text, c.type, lookup, now);
        EXPECT_EQ(v.kind, c.kind) << c.text.toStdString();
        if (c.kind != K::Off) {
            EXPECT_EQ(v.value, c.value) << c.text.toStdString();
        }
    }
    const std::pair<QString, ts::TFieldType> failing[] = {
        {"=missing", ts::ftString}, {"seven", ts::ftInteger}, {"1,5x", ts::ftFloat},
        {"32/13/2008", ts::ftDate}, {"soon", ts::ftDateTime}};
    for (const auto& [text, type] : failing)
        EXPECT_THROW(ReadParamText(text, type, lookup, now), ts::EConvertError) << text.toStdString();
}

namespace {

// A shown visual query whose current query compares Shippers' columns with parameters.
class ParamEditors : public testing::Test {
protected:
    void SetUp() override {
        connection.SetConnectionString(ts::AccessConnectionString(TS_TEST_DATA_DIR "/Northwind.mdb"));
        database.SetConnection(&connection);
        vq.SetSQLSyntax(ssAccessADO);
        vq.SetDatabase(&database);
        vq.SetEditorColor(QColor(255, 255, 200));
        vq.SetColor(QColor(230, 230, 230));
        vq.resize(600, 200);
        AddTable(Model(), "Shippers", "S");
        AddField(Model(), "ShipperID", "S", "ShipperID", ts::ftInteger);
        AddField(Model(), "CompanyName", "S", "CompanyName");
        AddCondition(Model().Conditions(), ctParamCompare, "CompanyName", "=", "company");
        AddCondition(Model().Conditions(), ctParamCompare, "ShipperID", ">=", "first");
    }

    void Show() {
        vq.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vq));
    }

    TatMetaSQL& Model() { return *vq.CurrentMetaSqlDef()->MetaSql(); }
    TatParamDefs& Defs() { return vq.CurrentMetaSqlDef()->ParamDefs(); }

    TatParamDef& AddEditor(TatParamType type, const QString& name, const QString& caption) {
        TatParamDef& def = Defs().Add();
        def.SetParamType(type);
        def.SetName(name);
        def.SetCaption(caption);
        return def;
    }

    TatParamDef& AddChoice(TatParamType type, const QStringList& choices) {
        TatParamDef& def = AddEditor(type, {}, "Choice");
        def.ListItems()[0].ParamValues().Add().SetText("first=2");
        for (const QString& choice : choices) {
            TatParamListItem& item = def.ListItems().Add();
            item.SetText(choice);
            item.ParamValues().Add().SetText("company=" + choice);
        }
        return def;
    }

    // The WHERE part of the generated statement after the editors gave their values.
    QString Where() {
        vq.ApplyParamEditors();
        const QString sql = Model().SQL();
        return sql.mid(sql.indexOf("WHERE")).simplified();
    }

    ts::ScriptedInteraction script;
    ts::Connection connection;
    TatADODatabase database;
    TatVisualQuery vq;
};

} // namespace

TEST_F(ParamEditors, UnknownParameterNameSetsNothing) {
    EXPECT_FALSE(vq.SetParamFromText("nosuch", "x"));
    EXPECT_TRUE(vq.SetParamFromText("COMPANY", "=first")) << "names compare without case";
    EXPECT_FALSE(vq.SetParamFromText("first", "off"));
    EXPECT_FALSE(Model().Params().FindParam("first")->Active());
    EXPECT_THROW(vq.SetParamFromText("company", "=nosuch"), ts::EConvertError);
}

TEST_F(ParamEditors, EditorsGiveTheirValuesToTheGeneratedSql) {
    TatParamDef& free = AddEditor(ptFreeEdit, "company", "Company");
    Show();
    EXPECT_EQ(Where(), "WHERE 0=0 AND 0=0") << "an empty editor neutralises its condition";

    static_cast<QLineEdit*>(free.Control())->setText("Speedy Express");
    EXPECT_EQ(Where(), "WHERE S.CompanyName = 'Speedy Express' AND 0=0");

    // The later of two editors naming one parameter wins, shown or hidden.
    TatParamDef& later = AddEditor(ptFreeEdit, "company", "Again");
    later.SetText("United Package");
    later.SetActive(false);
    vq.RecreateParamEditors();
    EXPECT_EQ(Where(), "WHERE S.CompanyName = 'United Package' AND 0=0");
}

TEST_F(ParamEditors, ChooseListAppliesTheDefaultItemAndTheChosenOne) {
    TatParamDef& choose = AddChoice(ptChooseList, {"Speedy Express", "Federal Shipping"});
    Show();
    EXPECT_EQ(Where(), "WHERE 0=0 AND S.ShipperID >= 2");
    auto* combo = static_cast<TatComboBox*>(choose.Control());
    EXPECT_EQ(combo->count(), 2) << "the default item is never a choice";
    combo->setCurrentIndex(1);
    EXPECT_EQ(Where(), "WHERE S.CompanyName = 'Federal Shipping' AND S.ShipperID >= 2");
    EXPECT_EQ(choose.Value(), QVariant(2)) << "the value is the chosen item's index";
}

TEST_F(ParamEditors, CheckListAppliesEveryTickedItem) {
    TatParamDef& check = AddChoice(ptCheckList, {"Speedy Express", "Federal Shipping", "Other"});
    Show();
    EXPECT_EQ(Where(), "WHERE 0=0 AND S.ShipperID >= 2") << "none ticked: the default item only";
    auto* edit = static_cast<TatCheckListEdit*>(check.Control());
    edit->SetChecked(0, true);
    edit->SetChecked(2, true);
    EXPECT_EQ(Where(), "WHERE S.CompanyName = 'Other' AND S.ShipperID >= 2")
        << "ticked items apply in item order";
    EXPECT_EQ(check.Text(), "[Speedy Express,Other]");
}

TEST_F(ParamEditors, AutomaticListShowsTheComparedColumnsDistinctValues) {
    AddTable(Model(), "Order Details", "D");
    AddField(Model(), "Discount", "D", "Discount", ts::ftFloat);
    AddCondition(Model().Conditions(), ctParamCompare, "Discount", "=", "discount");
    TatParamDef& list = AddEditor(ptDistinctList, "discount", "Discount");
    EXPECT_EQ(list.MetaSqlStr(), "SELECT DISTINCT Discount FROM [Order Details] ORDER BY Discount");
    TatParamDef& names = AddEditor(ptDistinctList, "company", "Company");
    EXPECT_EQ(names.MetaSqlStr(),
              "SELECT DISTINCT CompanyName FROM Shippers ORDER BY CompanyName")
        << "names without blanks as they are";
    Show();
    auto* combo = static_cast<TatComboBox*>(names.Control());
    combo->LoadItems();
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    EXPECT_EQ(texts, (QStringList{"Federal Shipping", "Speedy Express", "United Package"}));
    // A number column's values are offered as they are, not taken for keys of a second column,
    // each in the digits that find it again (a Single's 0.05 is 0.05000000074505806 as a double).
    auto* discounts = static_cast<TatComboBox*>(list.Control());
    discounts->LoadItems();
    texts.clear();
    for (int i = 0; i < discounts->count(); ++i)
        texts << discounts->itemText(i);
    EXPECT_EQ(texts, (QStringList{"0", "0.009999999776482582", "0.019999999552965164", "0.029999999329447746",
                                  "0.03999999910593033", "0.05000000074505806", "0.05999999865889549",
                                  "0.10000000149011612", "0.15000000596046448", "0.20000000298023224", "0.25"}));
    // Changing the compared field later keeps the stored query.
    Model().Conditions()[0].SetFieldAlias("ShipperID");
    EXPECT_EQ(names.MetaSqlStr(), "SELECT DISTINCT CompanyName FROM Shippers ORDER BY CompanyName");
}

TEST_F(ParamEditors, QueryListShowsNamesAndSuppliesTheKey) {
    TatParamDef& list = AddEditor(ptQueryList, "first", "Shipper");
    list.SetMetaSqlStr("SELECT ShipperID, CompanyName FROM Shippers ORDER BY CompanyName");
    Show();
    auto* combo = static_cast<TatComboBox*>(list.Control());
    combo->LoadItems();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "Federal Shipping");
    combo->setCurrentIndex(0);
    EXPECT_EQ(list.Value(), QVariant(3));
    EXPECT_EQ(Where(), "WHERE 0=0 AND S.ShipperID >= 3");
}

TEST_F(ParamEditors, RowsWrapAndColoursFollowTheValues) {
    for (int i = 0; i < 4; ++i)
        AddEditor(ptFreeEdit, "company", QStringLiteral("A rather long caption %1").arg(i));
    Defs()[1].SetText("Speedy Express");
    vq.resize(300, 200);
    Show();
    QWidget* first = Defs()[0].Control();
    QWidget* last = Defs()[3].Control();
    EXPECT_GT(last->y(), first->y()) << "editors wrap into further rows on a narrow panel";
    EXPECT_EQ(vq.ParamEditorPanel()->height(), last->geometry().bottom() + 8);
    EXPECT_EQ(Defs()[0].Label()->buddy(), first);

    const auto base = [](const TatParamDef& d) { return d.Control()->palette().color(QPalette::Base); };
    const auto text = [](const TatParamDef& d) { return d.Control()->palette().color(QPalette::Text); };
    EXPECT_EQ(base(Defs()[0]), vq.Color()) << "empty: the control's colour";
    EXPECT_NE(text(Defs()[0]), vq.palette().color(QPalette::WindowText)) << "empty: grey text";
    const int grey = qGray(Defs()[0].Label()->palette().color(QPalette::WindowText).rgb());
    const int ink = qGray(vq.palette().color(QPalette::WindowText).rgb());
    const int paper = qGray(vq.palette().color(QPalette::Window).rgb());
    EXPECT_GT(std::abs(grey - paper), std::abs(paper - ink) / 3) << "a grey caption stays legible";
    EXPECT_EQ(base(Defs()[1]), vq.EditorColor()) << "filled: the editor colour";
    EXPECT_EQ(text(Defs()[1]), vq.palette().color(QPalette::WindowText));

    vq.RecreateParamEditors();
    EXPECT_EQ(static_cast<QLineEdit*>(Defs()[1].Control())->text(), "Speedy Express")
        << "values survive recreating the controls";
}

TEST_F(ParamEditors, CaptionsShowInFullAboveTheirControls) {
    const QString caption = QStringLiteral("Pick a company from the list");
    const TatParamType kinds[] = {ptFreeEdit, ptDistinctList, ptQueryList, ptChooseList,
                                  ptCheckList};
    for (const TatParamType kind : kinds) {
        TatParamDef& def = AddEditor(kind, "company", caption);
        if (kind == ptChooseList || kind == ptCheckList)
            def.ListItems().Add().SetText("A");
    }
    vq.resize(1200, 200);
    Show();
    for (const TatParamDef& def : Defs()) {
        const QLabel& label = *def.Label();
        EXPECT_EQ(label.text(), caption);
        EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(caption))
            << "kind " << def.ParamType();
        EXPECT_EQ(def.Control()->width(), label.width());
        EXPECT_EQ(def.Control()->x(), label.x());
        EXPECT_GT(def.Control()->y(), label.geometry().bottom());
        if (def.Index() > 0) {
            EXPECT_GT(label.x(), Defs()[def.Index() - 1].Control()->geometry().right());
        }
    }

    // A short caption still leaves room to type.
    TatParamDef& shortCaption = AddEditor(ptFreeEdit, "company", "Id");
    vq.RecreateParamEditors();
    vq.UpdateLayout();
    EXPECT_GE(shortCaption.Control()->width(), TatParamDef::kDefaultWidth);
    EXPECT_EQ(shortCaption.Label()->width(), shortCaption.Control()->width());
}

// A choose list is as wide as its widest item needs in its own style: text, frame and arrow.
TEST_F(ParamEditors, AChooseListShowsItsWidestItemWhole) {
    TatParamDef& def = AddChoice(ptChooseList, {"Swiss", "Germans", "Scandinavians of the north"});
    def.SetCaption("Who");
    Show();
    vq.UpdateLayout();
    auto* combo = static_cast<QComboBox*>(def.Control());
    ASSERT_GT(combo->count(), 1);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_GE(text.width(), combo->fontMetrics().horizontalAdvance(combo->itemText(i)))
            << combo->itemText(i).toStdString();
}
