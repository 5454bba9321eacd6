#include "Exception.h"
#include "ResourceTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ts;

namespace {

ResourceProperty Prop(const char* name, ResourceValue v) { return {name, std::move(v), 0}; }

ResourceObject Sample() {
    ResourceItem first;
    first.properties = {Prop("TableName", ResourceValue::String("Customers")),
                        Prop("Active", ResourceValue::Boolean(false))};
    ResourceObject child{"child1", "TChild", {Prop("Value", ResourceValue::Null())}, {}, 0};
    ResourceObject root;
    root.name = "Form1";
    root.className = "TForm1";
    root.properties = {
        Prop("Caption", ResourceValue::String("O'Hara\r\nZo\u00eb")),
        Prop("Height", ResourceValue::Integer(-20)),
        Prop("Ratio", ResourceValue::Float(1.5)),
        Prop("Days", ResourceValue::Float(39813)),
        Prop("Syntax", ResourceValue::Identifier("ssCustom")),
        Prop("Options", ResourceValue::Set({"coVisible", "coCheckBoxes"})),
        Prop("None", ResourceValue::Set({})),
        Prop("Tables", ResourceValue::Collection({first, ResourceItem{}})),
        Prop("Empty", ResourceValue::Collection({})),
        Prop("SyntaxConf.IDOpenDelim", ResourceValue::String("[")),
        Prop("Long", ResourceValue::String(QString(70, u'x'))),
    };
    root.children = {child};
    return root;
}

} // namespace

TEST(ResourceText, WritesTheClassicShape) {
    const QString expected =
        "object Form1: TForm1\n"
        "  Caption = 'O''Hara'#13#10'Zo'#235\n"
        "  Height = -20\n"
        "  Ratio = 1.5\n"
        "  Days = 39813.0\n"
        "  Syntax = ssCustom\n"
        "  Options = [coVisible, coCheckBoxes]\n"
        "  None = []\n"
        "  Tables = <\n"
        "    item\n"
        "      TableName = 'Customers'\n"
        "      Active = False\n"
        "    end\n"
        "    item\n"
        "    end>\n"
        "  Empty = <>\n"
        "  SyntaxConf.IDOpenDelim = '['\n"
        "  Long =\n"
        "    '" + QString(64, u'x') + "' +\n"
        "    'xxxxxx'\n"
        "  object child1: TChild\n"
        "    Value = Null\n"
        "  end\n"
        "end\n";
    EXPECT_EQ(WriteResourceText(Sample()), expected);
}

TEST(ResourceText, ReadsBackWhatItWrote) {
    const QString text = WriteResourceText(Sample());
    const ResourceObject read = ParseResourceText(text);
    EXPECT_EQ(WriteResourceText(read), text);
    EXPECT_EQ(read.properties[0].value.text, QString("O'Hara\r\nZo\u00eb"));
    EXPECT_EQ(read.properties[3].value.kind, ResourceValue::Kind::Float);
    EXPECT_EQ(read.properties[7].value.items.size(), 2u);
    EXPECT_EQ(read.properties[7].line, 9);
    EXPECT_EQ(read.children.at(0).className, "TChild");
}

TEST(ResourceText, NonFiniteFloatsReadBackAsFloats) {
    const std::pair<double, QString> cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {-0.25, "-0.25"},
    };
    for (const auto& [number, text] : cases) {
        const ResourceObject o{"A", "TA", {Prop("X", ResourceValue::Float(number))}, {}, 0};
        const QString written = WriteResourceText(o);
        EXPECT_EQ(written, "object A: TA\n  X = " + text + "\nend\n");
        const ResourceValue read = ParseResourceText(written).properties.at(0).value;
        EXPECT_EQ(read.kind, ResourceValue::Kind::Float) << text.toStdString();
        EXPECT_EQ(std::isnan(read.number), std::isnan(number)) << text.toStdString();
        if (!std::isnan(number)) {
            EXPECT_EQ(read.number, number);
        }
    }
}

TEST(ResourceText, MalformedTextNamesTheLine) {
    struct Case { QString text; const char* message; };
    const Case cases[] = {
        {"object A: TA\n  X = 'open\nend\n", "Line 2: unterminated string"},
        {"object A: TA\n  X 5\nend\n", "Line 2: expected '=' but found '5'"},
        {"object A: TA\n  X = <\n    Y = 1\n  >\nend\n", "Line 3: expected 'item' or '>' but found 'Y'"},
        {"object A: TA\n  X = 1\n", "Line 3: expected a property name, 'object' or 'end' but found end of text"},
        {"thing A: TA\nend\n", "Line 1: expected 'object' but found 'thing'"},
        {"object A: TA\n  S = [a b]\nend\n", "Line 2: expected ',' but found 'b'"},
        // Nesting without end is refused before it exhausts the stack.
        {QString("object A: TA\n").repeated(200000),
         "Line 257: objects and collections nested deeper than 256 levels"},
        {"object A: TA\n" + QString("  X = <\n  item\n").repeated(200000),
         "Line 512: objects and collections nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        try {
            ParseResourceText(c.text);
            ADD_FAILURE() << "accepted: " << c.text.left(80).toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
            EXPECT_EQ(e.ClassName(), "EReadError");
        }
    }
}
