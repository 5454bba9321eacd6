#include "core/FieldDisplay.h"
#include "connection/Query.h"
#include "connection/QueryTableModel.h"
#include "TempDir.h"
#include "TestDatabases.h"

#include <gtest/gtest.h>

using namespace ts;
using namespace ts::test;

namespace {

// Restores the default locale a test changed.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);

struct ColumnCase {
    const char* declared; // the column's type in a SQLite file, as the work database declares it
    const char* stored;   // an SQL literal
    TFieldType type;      // the field type the engine reports
    const char* text;     // as the grid shows it in the United States locale
    Qt::Alignment alignment;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kRight = Qt::AlignRight;

const ColumnCase kColumnCases[] = {
    {"DOUBLE", "1005450.0", ftFloat, "1005450", kRight},
    {"DOUBLE", "1005457", ftFloat, "1005457", kRight},
    {"DOUBLE", "0.1 + 0.2", ftFloat, "0.3", kRight},
    {"DOUBLE", "-2.5", ftFloat, "-2.5", kRight},
    {"DOUBLE", "123456789012345.0", ftFloat, "123456789012345", kRight},
    {"DOUBLE", "1e15", ftFloat, "1E+15", kRight},
    {"DOUBLE", "3.14159265358979", ftFloat, "3.14159265358979", kRight},
    {"SINGLE FLOAT", "1.10000002384185791015625", ftFloat, "1.1", kRight},
    {"SINGLE FLOAT", "16777216.0", ftFloat, "16777220", kRight},
    {"SINGLE FLOAT", "0.15000000596046448", ftFloat, "0.15", kRight},
    {"DOUBLE", "148.39999999999998", ftFloat, "148.4", kRight},
    {"CURRENCY", "51.3", ftBCD, "51.30", kRight},
    {"CURRENCY", "51", ftBCD, "51.00", kRight},
    {"CURRENCY", "0.1234", ftBCD, "0.1234", kRight},
    {"CURRENCY", "-1234567.891", ftBCD, "-1234567.891", kRight},
    {"DECIMAL", "12.5", ftFMTBcd, "12.5", kRight},
    {"INTEGER", "1005450", ftInteger, "1005450", kRight},
    {"SMALLINT", "-7", ftSmallint, "-7", kRight},
    {"TINYINT", "255", ftWord, "255", kRight},
    {"COUNTER INTEGER", "42", ftAutoInc, "42", kRight},
    {"BIGINT", "9007199254740993", ftLargeint, "9007199254740993", kRight},
    {"INTEGER", "'n/a'", ftInteger, "n/a", kRight},
    {"DATETIME", "'2005-12-27 00:00:00'", ftDateTime, "12/27/2005", kLeft},
    {"DATETIME", "'2005-12-27 14:05:09'", ftDateTime, "12/27/2005 2:05:09 PM", kLeft},
    {"DATETIME", "'1899-12-30 10:30:00'", ftDateTime, "10:30:00 AM", kLeft},
    {"DATETIME", "'someday'", ftDateTime, "someday", kLeft},
    {"DATE", "'1996-07-04'", ftDate, "7/4/1996", kLeft},
    {"TIME", "'10:30:05'", ftTime, "10:30:05 AM", kLeft},
    {"BOOLEAN", "1", ftBoolean, "True", kLeft},
    {"BOOLEAN", "-1", ftBoolean, "True", kLeft},
    {"BOOLEAN", "0", ftBoolean, "False", kLeft},
    {"VARCHAR(20)", "'Chai'", ftWideString, "Chai", kLeft},
    {"VARCHAR(20)", "'007'", ftWideString, "007", kLeft},
    {"LONGTEXT", "'line one'", ftWideMemo, "line one", kLeft},
    {"GUID", "'{00000000-0000-0000-0000-000000000001}'", ftGuid,
     "{00000000-0000-0000-0000-000000000001}", kLeft},
    {"OLEBLOB", "x'00ff'", ftBlob, "(BLOB)", kLeft},
    {"VARBINARY(4)", "x'01'", ftVarBytes, "(BLOB)", kLeft},
    {"DOUBLE", "NULL", ftFloat, "", kRight},
    {"DATETIME", "NULL", ftDateTime, "", kLeft},
};

} // namespace

// Every column type of the work database, through the engine's field types and the model's
// display and alignment roles.
TEST(FieldDisplay, ShowsEveryFieldTypeThroughTheModel) {
    const DefaultLocale locale(kUnitedStates);
    TempDir dir;
    const QString path = QString::fromStdString((dir / "types.db").string());
    QString script = QStringLiteral("BEGIN;");
    for (size_t i = 0; i < std::size(kColumnCases); ++i)
        script += QStringLiteral("CREATE TABLE t%1 (v %2); INSERT INTO t%1 VALUES (%3);")
                      .arg(i)
                      .arg(kColumnCases[i].declared, kColumnCases[i].stored);
    CreateSqliteFile(path, script + QStringLiteral("COMMIT;"));
    Connection connection;
    connection.SetConnectionString(JetConnectionString(path));
    Query query;
    query.SetConnection(&connection);
    QueryTableModel model;
    model.SetQuery(&query);
    for (size_t i = 0; i < std::size(kColumnCases); ++i) {
        const ColumnCase& c = kColumnCases[i];
        SCOPED_TRACE(std::string(c.declared) + " " + c.stored);
        query.SetSQL(QStringLiteral("SELECT v FROM t%1").arg(i));
        query.Open();
        EXPECT_EQ(query.Fields(0).DataType(), c.type);
        const QModelIndex cell = model.index(0, 0);
        EXPECT_EQ(model.data(cell).toString(), QString::fromUtf8(c.text));
        EXPECT_EQ(model.data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  c.alignment | Qt::AlignVCenter);
    }
}

TEST(FieldDisplay, FollowsTheLocalesSeparatorsAndDateOrder) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        QVariant value;
        TFieldType type;
        const char* text;
    } cases[] = {
        {1005450.5, ftFloat, "1005450,5"},
        {1234567.0, ftFloat, "1234567"},
        {51.3, ftBCD, "51,30"},
        {qlonglong(1234567), ftInteger, "1234567"},
        {QStringLiteral("2005-12-27 00:00:00"), ftDateTime, "27.12.2005"},
        {QStringLiteral("2005-12-27 14:05:09"), ftDateTime, "27.12.2005 14:05:09"},
        {QStringLiteral("0099-01-02 00:00:00"), ftDateTime, "02.01.0099"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayFormat(german).Text(c.value, c.type), QString::fromUtf8(c.text)) << c.text;
}

