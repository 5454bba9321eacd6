#include "QuerySentences.h"
#include "QueryTreeFixture.h"
#include "QueryWords.h"

using namespace qmtest;
using namespace vqtest;

namespace {

class QuerySentences : public QueryTree {
protected:
    TQuerySentences Sentences() const { return TQuerySentences(vq.TreeOptions()); }
};

struct SentenceCase {
    const char* what;
    QString caption;
    int image;
    const ts::TPersistent* obj;
    QString withLinks;
    QString withoutLinks;
};

} // namespace

TEST_F(QuerySentences, EveryRowKindWithAndWithoutLinks) {
    const QString kOrders = Menu("TNAM", "Orders") + " alias " + Edit("TALI", "Orders");
    const SentenceCase cases[] = {
        {"title", "", 3, &Def(), "<B>" + Edit("TIT", "Orders &lt;2&gt;") + "</B> ...",
         "Orders &lt;2&gt;"},
        {"heading", "Source tables...", 4, &Model().SQLTables(), "<B>Source tables...</B>",
         "Source tables..."},
        {"heading", "Parameter editors...", 4, &Def().ParamDefs(),
         "<B>Parameter editors...</B>", "Parameter editors..."},
        {"new-item entry", "new table", 6, NewItemMarker(),
         Menu("NEW", "(new table)"), "(new table)"},
        {"single table", "", 0, orders, kOrders, "Orders alias Orders"},
        {"linked table", "", 0, customers,
         Menu("TNAM", "Customers") + " alias " + Edit("TALI", "C") + " joined " +
             Menu("JOIN", "after") + " above tables, conditioned by ...",
         "Customers alias C joined after above tables, conditioned by ..."},
        {"data field", "", 2, orderDate,
         Menu("FKND", "Bring") + " " + Menu("FTAL", "Orders") + "." + Menu("FNAM", "Order_date") +
             " alias " + Edit("FALI", "Order_date") + ", titled \"" +
             Edit("FDSP", "ORDER_DATE") + "\"",
         "Bring Orders.Order_date alias Order_date, titled \"ORDER_DATE\""},
        {"aggregated field", "", 2, freight,
         Menu("FKND", "Sum of") + " " + Menu("FTAL", "Orders") + "." + Menu("FNAM", "Freight") +
             " alias " + Edit("FALI", "Freight") + ", titled \"" + Edit("FDSP", "Freight paid") +
             "\"",
         "Sum of Orders.Freight alias Freight, titled \"Freight paid\""},
        {"calculated field", "", 2, heavy,
         "Expression " + Edit("FEXP", "FREIGHT &gt; 100") + " alias " + Edit("FALI", "Heavy") +
             ", titled \"" + Edit("FDSP", "Heavy &quot;load&quot;") + "\"",
         "Expression FREIGHT &gt; 100 alias Heavy, titled \"Heavy &quot;load&quot;\""},
        {"value comparison, first", "", 2, since,
         Menu("CNT", "When") + " " + Menu("CFLD", "ORDER_DATE") + " " +
             Menu("COPR", "greater or equal") + " " + Menu("CTYP", "value") + " \"" +
             Edit("CVAL", "1997-01-01") + "\"",
         "When ORDER_DATE greater or equal value \"1997-01-01\""},
        {"field comparison, And not", "", 2, otherId,
         Menu("CNT", "And not") + " " + Menu("CFLD", "Customer id") + " " +
             Menu("COPR", "different") + " " + Menu("CTYP", "field") + " " +
             Menu("CFL2", "CUSTOMER_ID"),
         "And not Customer id different field CUSTOMER_ID"},
        {"parameter comparison, And", "", 2, named,
         Menu("CNT", "And") + " " + Menu("CFLD", "Company") + " " +
             Menu("COPR", "starting with") + " " + Menu("CTYP", "parameter") + ":" +
             Edit("CPAR", "company"),
         "And Company starting with parameter:company"},
        {"nested conditions", "", 2, group, Menu("CNT", "And") + " ...", "And ..."},
        {"custom expression, When not", "", 2, custom,
         Menu("CNT", "When not") + "  \"" + Edit("CEXP", "FREIGHT &lt; 10 &amp; x") + "\"",
         "When not  \"FREIGHT &lt; 10 &amp; x\""},
        {"constant True, Or", "", 2, always,
         Menu("CNT", "Or") + "  " + Menu("CLOG", "True"), "Or  True"},
        {"constant False, Or not", "", 1, never,
         Menu("CNT", "Or not") + "  " + Menu("CLOG", "False"), "Or not  False"},
        {"grouping item", "", 2, groupByDate, Menu("FLD", "ORDER_DATE"), "ORDER_DATE"},
        {"grouping item without its field", "", 1, groupByGone, Menu("FLD", "GONE"), "GONE"},
        {"ordering item", "", 2, byFreight,
         Menu("FLD", "Freight paid") + " " + Menu("SORT", "descending"),
         "Freight paid descending"},
        {"free typing editor", "", 2, freeEdit,
         "Edit parameter:" + Menu("PNAM", "company") + " with " + Menu("PKND", "free typing") +
             " editor, titled \"" + Edit("PCAP", "Company &lt;name&gt;") + "\"",
         "Edit parameter:company with free typing editor, titled \"Company &lt;name&gt;\""},
        {"automatic-list editor", "", 2, distinct,
         "Edit parameter:" + Menu("PNAM", "company") + " with " +
             Menu("PKND", "dropdown automatic-list") + " editor, titled \"" +
             Edit("PCAP", "Pick a company") + "\"",
         "Edit parameter:company with dropdown automatic-list editor, titled \"Pick a company\""},
        {"query-list editor", "", 2, queryList,
         "Edit parameter:" + Menu("PNAM", "company") + " with " +
             Menu("PKND", "dropdown query-list") + " editor, titled \"" +
             Edit("PCAP", "Listed companies") + "\" ...",
         "Edit parameter:company with dropdown query-list editor, titled \"Listed companies\" ..."},
        {"choose-list editor", "", 2, choose,
         "Edit parameters with " + Menu("PKND", "dropdown choose-list") + " editor, titled \"" +
             Edit("PCAP", "Period") + "\" ...",
         "Edit parameters with dropdown choose-list editor, titled \"Period\" ..."},
        {"check-list editor", "", 1, check,
         "Edit parameters with " + Menu("PKND", "dropdown check-list") + " editor, titled \"" +
             Edit("PCAP", "Kinds") + "\" ...",
         "Edit parameters with dropdown check-list editor, titled \"Kinds\" ..."},
        {"editor of unknown kind", "", 2, unknown, "Odd &amp; old", "Odd &amp; old"},
        {"list item", "", 8, choose->ListItems().Items(1),
         "item \"" + Edit("ITEM", "Recent") + "\" sets ...", "item \"Recent\" sets ..."},
        {"empty list item", "", 8, choose->ListItems().Items(2),
         "item \"" + Edit("ITEM", kUndefined) + "\" sets ...", "item \"\" sets ..."},
        {"assignment", "", 9, choose->ListItems()[1].ParamValues().Items(0),
         "parameter:" + Menu("PNAM", "from") + " to \"" + Edit("PVAL", "1998-01-01") + "\"",
         "parameter:from to \"1998-01-01\""},
        {"assignment without value", "", 9, choose->ListItems()[1].ParamValues().Items(1),
         "parameter:" + Menu("PNAM", "to") + " to \"" + Edit("PVAL", kUndefined) + "\"",
         "parameter:to to \"\""},
    };
    for (const SentenceCase& c : cases) {
        EXPECT_EQ(S(Sentences().BuildSentence(c.caption, c.image, true, c.obj)), S(c.withLinks)) << c.what;
        EXPECT_EQ(S(Sentences().BuildSentence(c.caption, c.image, false, c.obj)), S(c.withoutLinks))
            << c.what;
    }
}

TEST_F(QuerySentences, IncompleteItemsShowTheUndefinedMarker) {
    TatMetaSQL& m = Model();
    TatSqlTable& table = m.SQLTables().Add();
    TatSqlField& field = m.SQLFields().Add();
    TatSqlField& expression = m.SQLFields().Add();
    expression.SetExpressionType(etCustomExpr);
    TatSQLOrderField& order = m.OrderFields().Add();
    const auto fresh = [&](TatConditionType type) -> TatSQLCondition& {
        return AddCondition(m.Conditions(), type, "", "=", QString());
    };
    TatSQLCondition& value = fresh(ctValueCompare);
    TatSQLCondition& other = fresh(ctFieldCompare);
    TatSQLCondition& param = fresh(ctParamCompare);
    TatSQLCondition& odd = fresh(ctValueCompare);
    odd.SetOperator("~");
    TatSQLCondition& customEmpty = AddCustom(m.Conditions(), "");
    const QString start = Menu("CNT", "And") + " " + Menu("CFLD", kUndefined) + " ";

    const std::pair<const ts::TPersistent*, QString> cases[] = {
        {&table, Menu("TNAM", kUndefined) + " alias " + Edit("TALI", kUndefined)},
        {&field, Menu("FKND", "Bring") + " " + Menu("FTAL", kUndefined) + "." +
                     Menu("FNAM", kUndefined) + " alias " + Edit("FALI", kUndefined) +
                     ", titled \"" + Edit("FDSP", kUndefined) + "\""},
        {&expression, "Expression " + Edit("FEXP", kUndefined) + " alias " +
                          Edit("FALI", kUndefined) + ", titled \"" + Edit("FDSP", kUndefined) +
                          "\""},
        {&order, Menu("FLD", kUndefined) + " " + Menu("SORT", "ascending")},
        {&value, start + Menu("COPR", "equal") + " " + Menu("CTYP", "value") + " \"" +
                     Edit("CVAL", kUndefined) + "\""},
        {&other, start + Menu("COPR", "equal") + " " + Menu("CTYP", "field") + " " +
                     Menu("CFL2", kUndefined)},
        {&param, start + Menu("COPR", "equal") + " " + Menu("CTYP", "parameter") + ":" +
                     Edit("CPAR", kUndefined)},
        {&odd, start + Menu("COPR", kUndefined) + " " + Menu("CTYP", "value") + " \"" +
                   Edit("CVAL", kUndefined) + "\""},
        {&customEmpty, Menu("CNT", "And") + "  \"" + Edit("CEXP", kUndefined) + "\""},
    };
    for (const auto& [obj, expected] : cases)
        EXPECT_EQ(S(Sentences().BuildSentence({}, 0, true, obj)), S(expected)) << S(expected);
    EXPECT_EQ(S(Sentences().BuildSentence({}, 0, false, &value)), "And  equal value \"\"");
}

TEST_F(QuerySentences, NamesAsTheDatabaseGivesThemWithoutPrettyText) {
    vq.SetDisablePrettyText(true);
    EXPECT_EQ(S(Sentences().BuildSentence({}, 0, false, orderDate)),
              "Bring ORDERS.ORDER_DATE alias ORDER_DATE, titled \"ORDER_DATE\"");
    EXPECT_EQ(S(Sentences().BuildSentence({}, 0, false, customers)),
              "CUSTOMERS alias C joined after above tables, conditioned by ...");
    EXPECT_EQ(S(PrettyText("order details", vq.TreeOptions())), "order details");
    vq.SetDisablePrettyText(false);
    const std::pair<QString, QString> pretty[] = {
        {"ORDER_DATE", "Order_date"}, {"order details", "Order details"}, {"x", "X"},
        {"", ""}, {"ÉCOLE", "École"}};
    for (const auto& [name, shown] : pretty)
        EXPECT_EQ(S(PrettyText(name, vq.TreeOptions())), S(shown));
}

TEST_F(QuerySentences, ShortTextShowsDataFieldsByTheirLabel) {
    vq.SetOptionsForDataFields(kDefaultClauseOptions | ClauseBit(coShortText));
    EXPECT_EQ(S(Sentences().BuildSentence({}, 2, true, freight)), S(Edit("FDSP", "Freight paid")));
    EXPECT_EQ(S(Sentences().BuildSentence({}, 2, false, heavy)), "Heavy &quot;load&quot;");
}

TEST_F(QuerySentences, TitleEndsWithoutEllipsisWhenNoSectionIsVisible) {
    for (TQuerySection s : {qsSourceTables, qsDataFields, qsFilterConditions, qsGroupingFields,
                            qsOrderingFields})
        vq.SetOptionsFor(s, ClauseBit(coEditable));
    EXPECT_EQ(S(Sentences().BuildSentence({}, 3, true, &Def())),
              S("<B>" + Edit("TIT", "Orders &lt;2&gt;") + "</B> ..."));
    vq.SetOptionsForParameterEditors(0);
    EXPECT_EQ(S(Sentences().BuildSentence({}, 3, true, &Def())),
              S("<B>" + Edit("TIT", "Orders &lt;2&gt;") + "</B>"));
}

TEST(QueryLinks, EditOrMenuByCodeAndDatabase) {
    TatVisualQuery vq;
    TatDatabase database;
    const QStringList edits = {"CVAL", "CPAR", "CEXP", "TIT",  "TALI", "FALI",
                               "FDSP", "FEXP", "PCAP", "PVAL", "ITEM"};
    const QStringList menus = {"NEW", "JOIN", "FKND", "FTAL", "CNT",  "CFLD", "COPR",
                               "CTYP", "CFL2", "CLOG", "FLD",  "SORT", "PNAM", "PKND",
                               "QUERY", "ALI"};
    for (bool withDatabase : {true, false}) {
        vq.SetDatabase(withDatabase ? &database : nullptr);
        for (const QString& code : edits)
            EXPECT_EQ(S(TQuerySentences(vq.TreeOptions()).MakeLink(code, "a<b", true)), S(Edit(code, "a&lt;b")));
        for (const QString& code : menus)
            EXPECT_EQ(S(TQuerySentences(vq.TreeOptions()).MakeLink(code, "a<b", true)), S(Menu(code, "a&lt;b")));
        for (const QString& code : {QStringLiteral("TNAM"), QStringLiteral("FNAM")})
            EXPECT_EQ(S(TQuerySentences(vq.TreeOptions()).MakeLink(code, "x", true)),
                      S(withDatabase ? Menu(code, "x") : Edit(code, "x")));
    }
    EXPECT_EQ(S(TQuerySentences(vq.TreeOptions()).MakeLink("TNAM", "", true)), S(Edit("TNAM", kUndefined)));
    EXPECT_EQ(S(TQuerySentences(vq.TreeOptions()).MakeLink("TNAM", "", false)), "");
    EXPECT_EQ(S(TQuerySentences(vq.TreeOptions()).MakeLink("CVAL", "\"a\" & <b>", false)), "&quot;a&quot; &amp; &lt;b&gt;");
}

TEST(QueryWords, ComparisonWordsByOperator) {
    const std::pair<QString, QString> cases[] = {
        {"=", "equal"},          {"<>", "different"},          {">", "greater than"},
        {"<", "less than"},      {">=", "greater or equal"},   {"<=", "less or equal"},
        {"LIKE", "like"},        {"like", "like"},             {"Starts", "starting with"},
        {"ENDS", "ending with"}, {"contains", "containning"},  {"CONTAINS", "containning"},
        {"=<", ""},              {"", ""},                     {" =", ""},
    };
    for (const auto& [oper, word] : cases)
        EXPECT_EQ(S(querywords::ComparisonWord(oper)), S(word)) << S(oper);
}
