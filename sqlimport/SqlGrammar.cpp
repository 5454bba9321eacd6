#include "SqlGrammar.h"

namespace ts {

const QStringList& SqlGrammarLines() {
    static const QStringList lines = {
        QStringLiteral(R"__(<sql>: [{<select>|<insert>|<update>|<delete>}] )__"),
        QStringLiteral(R"__(<select>:SELECT <fldlst_slc> FROM <source><where><groupby><union><orderby>)__"),
        QStringLiteral(R"__(<fldlst_slc>:[<distinct>] {<allfieldsexp>|<fielddef>} [( , <fielddef>)])__"),
        QStringLiteral(R"__(<allfieldsexp>:"*")__"),
        QStringLiteral(R"__(<fielddef>:<expression> [[AS] <fieldalias>])__"),
        QStringLiteral(R"__(<distinct>:DISTINCT)__"),
        QStringLiteral(R"__(<where>:[ WHERE <logic_expr>])__"),
        QStringLiteral(R"__(<groupby>:[ GROUP BY <fldlst_grp> [HAVING <logic_expr>]])__"),
        QStringLiteral(R"__(<union>:[ UNION <select>])__"),
        QStringLiteral(R"__(<orderby>:[ ORDER BY <fldlst_ord>])__"),
        QStringLiteral(R"__(<insert>:INSERT INTO <tablename> ["(" <fldlst_ins> ")"] {VALUES "(" <values> ")"|<select>})__"),
        QStringLiteral(R"__(<values>:{<param>|<number>|<string>|<logic>|<macro>|<null>} [( , {<param>|<number>|<string>|<logic>|<macro>|<null>})])__"),
        QStringLiteral(R"__(<update>:UPDATE <tablename> SET <settings> [<where>])__"),
        QStringLiteral(R"__(<settings>:<setting> [( , <setting>)])__"),
        QStringLiteral(R"__(<setting>:<field> "=" <expression>)__"),
        QStringLiteral(R"__(<delete>:DELETE FROM <table> [<where>])__"),
        QStringLiteral(R"__(<fldlst_grp>:<expression> [( , <expression>)])__"),
        QStringLiteral(R"__(<fldlst_ord>:<expression> [<descending>] [( , <expression> [<descending>])])__"),
        QStringLiteral(R"__(<fldlst_ins>:<expression> [( , <expression>)])__"),
        QStringLiteral(R"__(<descending>:DESC)__"),
        QStringLiteral(R"__(<source>:{<joined_src>|<listed_src>})__"),
        QStringLiteral(R"__(<listed_src>:<table> [( , <table>)])__"),
        QStringLiteral(R"__(<joined_src>:{"(" <joined_src> ")"[( {<left_join>|<inner_join>|<right_join>})]|<table> {<left_join>|<inner_join>|<right_join>}[( {<left_join>|<inner_join>|<right_join>})]})__"),
        QStringLiteral(R"__(<left_join>:LEFT JOIN <table> ON <logic_expr>)__"),
        QStringLiteral(R"__(<right_join>:RIGHT JOIN <table> ON <logic_expr>)__"),
        QStringLiteral(R"__(<inner_join>:INNER JOIN <table> ON <logic_expr>)__"),
        QStringLiteral(R"__(<table>:<tablename> [[AS] <tablealias>])__"),
        QStringLiteral(R"__(<tablename>:{<macro>|{@[({@|#})]|<spacedname>}[.{@[({@|#})]|<spacedname>}]})__"),
        QStringLiteral(R"__(<tablealias>:{@[({@|#})]|<spacedname>})__"),
        QStringLiteral(R"__(<field>:[<tablealias>.]<fieldname>)__"),
        QStringLiteral(R"__(<fieldname>:{"!"|<macro>|@[({@|#})]|<spacedname>})__"),
        QStringLiteral(R"__(<fieldalias>:{@[({@|#})]|<spacedname>})__"),
        QStringLiteral(R"__(<logic_expr>:{"(" <logic_expr> ")"|<logic_expr1>}[( OR~ {"(" <logic_expr> ")"|<logic_expr1>})])__"),
        QStringLiteral(R"__(<logic_expr1>:{<not>|<exists>|<logic>|<in>|<relational>|<field>}[( AND~ {"(" <logic_expr> ")"|<not>|<exists>|<logic>|<in>|<relational>|<field>})])__"),
        QStringLiteral(R"__(<not>:NOT {<exists>|<logic>|<in>|<relational>|<field>|"(" <logic_expr> ")"})__"),
        QStringLiteral(R"__(<exists>:EXISTS "(" <select> ")")__"),
        QStringLiteral(R"__(<in>:<field> {IN|NOT IN} "(" {<select>|<values>} ")")__"),
        QStringLiteral(R"__(<relational>:<expression> <relat_oper> {"(" <select> ")"|<expression>})__"),
        QStringLiteral(R"__(<relat_oper>:{"="|"<>"|">="|"<="|">"|"<"|LIKE~|IS~NOT~|IS~}[ {ALL~|SOME~|ANY~}])__"),
        QStringLiteral(R"__(<expression>:{<param>|<number>|<string>|<logic>|<null>|<macro>|<function>|<field>|"(" <expression> ")"} [( {<arit_oper>|<concat_oper>} {<param>|<number>|<string>|<logic>|<null>|<macro>|<function>|<field>|"(" <expression> ")"})])__"),
        QStringLiteral(R"__(<arit_oper>:{*|/|+|-})__"),
        QStringLiteral(R"__(<concat_oper>:"||")__"),
        QStringLiteral(R"__(<param>:":"@[({@|#})])__"),
        QStringLiteral(R"__(<number>:[{-|+}](#)[.(#)][e[{-|+}](#)])__"),
        QStringLiteral(R"__(<string>:$)__"),
        QStringLiteral(R"__(<logic>:{TRUE|FALSE})__"),
        QStringLiteral(R"__(<null>:NULL)__"),
        QStringLiteral(R"__(<macro>:"%"@[({@|#})])__"),
        QStringLiteral(R"__(<function>:{<upper>|<lower>|<year>|<month>|<day>|<sum>|<max>|<min>|<avg>|<count>})__"),
        QStringLiteral(R"__(<upper>:UPPER"(" <expression> ")")__"),
        QStringLiteral(R"__(<lower>:LOWER"(" <expression> ")")__"),
        QStringLiteral(R"__(<year>:YEAR"(" <field> ")")__"),
        QStringLiteral(R"__(<month>:MONTH"(" <field> ")")__"),
        QStringLiteral(R"__(<day>:DAY"(" <expression> ")")__"),
        QStringLiteral(R"__(<sum>:SUM"(" <expression> ")")__"),
        QStringLiteral(R"__(<max>:MAX"(" <expression> ")")__"),
        QStringLiteral(R"__(<min>:MIN"(" <expression> ")")__"),
        QStringLiteral(R"__(<avg>:AVG"(" <expression> ")")__"),
        QStringLiteral(R"__(<count>:COUNT"(" {<expression>|<countallexpr>} ")")__"),
        QStringLiteral(R"__(<countallexpr>:<allfieldsexp>)__"),
        QStringLiteral(R"__(<spacedname>:&1&0[({" "|&0})]&2)__"),
    };
    return lines;
}

QString SqlNameBodyChars() {
    QString chars = QStringLiteral("0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    // The accented letters of the 8-bit range: s, z and Y with caron or diaeresis, and the
    // Latin-1 letters without the multiplication and division signs and o with stroke.
    chars += QStringView(u"\u0161\u017E\u0178");
    for (char16_t c = 192; c <= 255; ++c)
        if (c != 215 && c != 247 && c != 248)
            chars += QChar(c);
    return chars;
}

QString SqlNameOpenChars() { return QStringLiteral("\"["); }
QString SqlNameCloseChars() { return QStringLiteral("\"]"); }

} // namespace ts
