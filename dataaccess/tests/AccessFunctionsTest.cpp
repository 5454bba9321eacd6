// Access functions and operators, run on a SQLite file of the tests' own.
#include "access/sql/AccessFunctions.h"
#include "Exception.h"
#include "TempDir.h"
#include "TestDatabases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ts;
using namespace ts::test;

namespace {

class AccessFunctions : public testing::Test {
protected:
    void SetUp() override {
        const QString path = QString::fromStdString((dir_ / "f.sqlite").string());
        CreateSqliteFile(path, "CREATE TABLE t (n INTEGER, s TEXT, d TEXT);"
                               "INSERT INTO t VALUES (NULL, NULL, '1996-07-04 15:04:05');");
        connection_ = OpenConnection(path);
    }
    QString Eval(const QString& expression) {
        const QStringList rows = RowTexts(*connection_, "SELECT " + expression + " FROM t");
        return rows.value(0);
    }

    TempDir dir_;
    std::unique_ptr<Connection> connection_;
};

} // namespace

TEST_F(AccessFunctions, GiveAccessResults) {
    const std::pair<QString, QString> cases[] = {
        // Null handling
        {"IIf(1 > 2, 'y', 'n')", "n"},
        {"IIf(n, 'y', 'n')", "n"},
        {"Nz(n, 7)", "7"},
        {"Nz(s)", ""},
        {"IsNull(n)", "1"},
        {"IsNull(0)", "0"},
        {"UCase(s)", "<null>"},
        {"s & 'x'", "x"},
        {"s & n", "<null>"},
        {"'n=' & 12 & '/' & 1.5", "n=12/1.5"},
        // Text
        {"UCase('abc')", "ABC"},
        {"LCase('ÄB')", "äb"},
        {"Len('Münster')", "7"},
        {"Left('Münster', 2)", "Mü"},
        {"Right('abc', 5)", "abc"},
        {"Mid('abcdef', 2, 3)", "bcd"},
        {"Mid('abcdef', 4)", "def"},
        {"InStr('abcabc', 'C')", "3"},
        {"InStr(4, 'abcabc', 'c')", "6"},
        {"InStr('abc', 'x')", "0"},
        {"Trim('  a b  ')", "a b"},
        {"LTrim('  a ')", "a "},
        {"RTrim(' a  ')", " a"},
        {"Replace('a-b-c', '-', '+')", "a+b+c"},
        {"CStr(2.50)", "2.5"},
        // Numbers: halves round to even as in Access
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"CLng('-7.5')", "-8"},
        {"CDbl('1.25')", "1.25"},
        {"CBool(5)", "1"},
        {"Val('  12.5 kg')", "12.5"},
        {"Val('x1')", "0"},
        {"Int(-2.5)", "-3"},
        {"Fix(-2.5)", "-2"},
        {"Round(2.5)", "2"},
        {"Round(1.2345, 2)", "1.23"},
        {"Abs(-3)", "3"},
        {"Sgn(-0.5)", "-1"},
        // Dates
        {"Year(d)", "1996"},
        {"Month(d)", "7"},
        {"Day(d)", "4"},
        {"Hour(d)", "15"},
        {"Minute(d)", "4"},
        {"Second(d)", "5"},
        {"Weekday(d)", "5"},
        {"Weekday(d, 2)", "4"},
        {"DateAdd('m', 7, d)", "1997-02-04 15:04:05"},
        {"DateAdd('d', -4, #7/4/1996#)", "1996-06-30 00:00:00"},
        {"DateAdd('h', 10, d)", "1996-07-05 01:04:05"},
        {"DateDiff('d', #7/1/1996#, d)", "3"},
        {"DateDiff('m', #12/31/1995#, #1/1/1996#)", "1"},
        {"DateDiff('yyyy', d, #1/1/2000#)", "4"},
        {"DateDiff('h', #1/1/2000 10:59#, #1/1/2000 11:00#)", "1"},
        {"DatePart('q', d)", "3"},
        {"DatePart('y', d)", "186"},
        {"DateSerial(1996, 14, 0)", "1997-01-31 00:00:00"},
        {"CDate('July 4, 1996')", "1996-07-04 00:00:00"},
        {"CDate(35250)", "1996-07-04 00:00:00"},
        {"CDate(-1.25)", "1899-12-29 06:00:00"},
        {"Year(Date()) >= 2024", "1"},
        {"Len(Now())", "19"},
        {"Left(Time(), 10)", "1899-12-30"},
        // Format
        {"Format(d, 'yyyy-mm-dd hh:nn:ss')", "1996-07-04 15:04:05"},
        {"Format(d, 'd/m/yy')", "4/7/96"},
        {"Format(d, 'dddd d mmmm yyyy')", "Thursday 4 July 1996"},
        {"Format(d, 'Short Date')", "7/4/1996"},
        {"Format(d, 'Medium Date')", "04-Jul-96"},
        {"Format(d, 'h:nn AM/PM')", "3:04 PM"},
        {"Format(d, 'Short Time')", "15:04"},
        {"Format(1234.5, '#,##0.00')", "1,234.50"},
        {"Format(0.5, '0%')", "50%"},
        {"Format(-3, '0.0;(0.0)')", "(3.0)"},
        {"Format(7, '000')", "007"},
        {"Format(1234.567, 'Standard')", "1,234.57"},
        {"Format(1234.5, 'Currency')", "$1,234.50"},
        {"Format(0.123, 'Percent')", "12.30%"},
        {"Format(1, 'Yes/No')", "Yes"},
        {"Format(n, '0')", "<null>"},
        {"Format('abc', '>')", "ABC"},
        {"Format(35250, 'd/m/yy')", "4/7/96"},
        // A date text whose year is not digits is text
        {"Format('abcd-12-31', '>')", "ABCD-12-31"},
        // Text compares without regard to case in columns of Access tables only; LIKE always
        {"'ABC' LIKE 'a%'", "1"},
        {"'abc' LIKE 'a_c'", "1"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Eval(expression), expected) << expression.toStdString();
}

TEST_F(AccessFunctions, BadArgumentsFailWithAccessMessages) {
    const std::pair<QString, QString> cases[] = {
        {"CInt(40000)", "Overflow"},
        {"CDbl('abc')", "Data type mismatch in criteria expression."},
        {"DateAdd('x', 1, d)", "Invalid procedure call: unknown interval 'x'."},
        {"Year('no date')", "Data type mismatch in criteria expression."},
        {"CDate('ab12-06-15')", "Data type mismatch in criteria expression."},
        {"Year('-012-06-15 00:00:00')", "Data type mismatch in criteria expression."},
    };
    for (const auto& [expression, message] : cases) {
        try {
            Eval(expression);
            ADD_FAILURE() << expression.toStdString() << " did not fail";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

TEST(AccessFunctionRegistration, ARefusedRegistrationThrowsAndFreesTheFunctionOnce) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const auto held = std::make_shared<int>(0);
    const std::pair<std::string, int> cases[] = {
        {"TooManyArguments", 200}, {"BadCount", -2}, {std::string(300, 'x'), 1}};
    for (const auto& [name, argCount] : cases) {
        EXPECT_THROW(DefineFunction(db, name.c_str(), argCount, [held](const QVariantList&) { return QVariant(); }),
                     EDatabaseError)
            << name;
        EXPECT_EQ(held.use_count(), 1) << name; // the copy SQLite was given is gone, once
    }
    DefineFunction(db, "Kept", 1, [held](const QVariantList&) { return QVariant(); });
    EXPECT_EQ(held.use_count(), 2);
    sqlite3_close(db);
    EXPECT_EQ(held.use_count(), 1);
}
