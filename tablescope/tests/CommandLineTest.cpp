#include "CommandLine.h"
#include "CommandLineOptions.h"
#include "CsvExport.h"
#include "DamagedCopies.h"
#include "QtPrinters.h"
#include "RenamedCopy.h"
#include "RunProgram.h"
#include "SqliteFile.h"
#include "TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace ts::test;

TEST(CommandLine, ParsesTheTwoForms) {
    QString error;
    auto window = ParseCommandLine({"tablescope", "db.mdb"}, error);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->file, "db.mdb");
    EXPECT_FALSE(window->query);

    auto query = ParseCommandLine({"tablescope", "--query", "SELECT 1", "db.mdb"}, error);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->query, QString("SELECT 1"));
    EXPECT_EQ(query->file, "db.mdb");

    for (const QStringList& bad : {QStringList{"t", "--query"}, QStringList{"t", "--query", "x"},
                                   QStringList{"t", "a", "b"}, QStringList{"t", "--bogus"}}) {
        EXPECT_FALSE(ParseCommandLine(bad, error)) << bad.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(CommandLine, CsvFieldsAreQuotedOnlyWhenNeeded) {
    const std::pair<QString, QString> cases[] = {
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"", ""},
    };
    for (const auto& [text, csv] : cases)
        EXPECT_EQ(CsvField(text), csv);
}

TEST(CommandLine, QueryPrintsCsvOrFailsWithTheEnginesMessage) {
    TempDir dir;
    const std::string db = TS_TEST_DATA_DIR "/Northwind.mdb";
    auto r = RunProgram(TABLESCOPE_EXE,
                        {"--query", "SELECT ShipperID, CompanyName FROM Shippers ORDER BY 1", db},
                        dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "ShipperID,CompanyName\r\n1,Speedy Express\r\n2,United Package\r\n"
                     "3,Federal Shipping\r\n");

    r = RunProgram(TABLESCOPE_EXE, {"--query", "SELECT nope FROM Shippers", db}, dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("nope"), std::string::npos) << r.err;

    r = RunProgram(TABLESCOPE_EXE, {"--query", "SELECT 1", (dir / "missing.mdb").string()},
                   dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("missing.mdb"), std::string::npos) << r.err;
}

TEST(CommandLine, SavedQueriesAreListedAndRunWithTheirParameters) {
    TempDir dir;
    const std::string db = TS_TEST_DATA_DIR "/biblio.mdb";
    auto r = RunProgram(TABLESCOPE_EXE, {"--queries", db}, dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Name,Kind,SQL,Message\r\n"
                     "qryNameAll,Select,\"SELECT tblName.Name_Code, tblName.Name_Description\nFROM [tblName]\",\r\n"
                     "qryCodeAll,Select,\"SELECT tblName.Name_Code\nFROM [tblName]\",\r\n");

    const std::string northwind = TS_TEST_DATA_DIR "/Northwind.mdb";
    r = RunProgram(TABLESCOPE_EXE, {"--queries", northwind}, dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* listed : {"\r\nInvoices,Select,\"SELECT Orders.ShipName,", "\r\nQuarterly Orders by Product,Crosstab,\"TRANSFORM ",
                               "\r\nCustomers and Suppliers by City,Union,\"SELECT City,"})
        EXPECT_NE(r.out.find(listed), std::string::npos) << listed;
    EXPECT_EQ(r.out.find("~sq_"), std::string::npos);
    r = RunProgram(TABLESCOPE_EXE, {"--queries", "--hidden", northwind}, dir.Path());
    EXPECT_NE(r.out.find("~sq_fCategories,Select,"), std::string::npos);

    const std::vector<std::string> run{"--query", "SELECT Count(*) FROM [Employee Sales by Country]",
                                       "--param", "Beginning Date=1/1/1997"};
    r = RunProgram(TABLESCOPE_EXE, [&] { auto a = run; a.push_back(northwind); return a; }(), dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "The query 'Employee Sales by Country' needs a value for its parameter 'Ending Date'.\n");
    r = RunProgram(TABLESCOPE_EXE, [&] {
        auto a = run;
        a.insert(a.end(), {"--param", "ENDING DATE=3/31/1997", northwind});
        return a;
    }(), dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Count(*)\r\n92\r\n");

    r = RunProgram(TABLESCOPE_EXE, {"--queries", "--param", "a=1", northwind}, dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    r = RunProgram(TABLESCOPE_EXE, {"--query", "SELECT 1", "--param", "novalue", northwind}, dir.Path());
    EXPECT_NE(r.err.find("--param needs NAME=VALUE"), std::string::npos) << r.err;
}

// Access SQL that once gave a wrong answer with status 0: each gives the rows Access gives, or
// fails with status 1 and the message shown.
TEST(CommandLine, QueryAnswersAsAccessDoes) {
    struct Case {
        const char* sql;
        const char* out;   // the CSV printed, when the statement runs
        const char* error; // part of the message, when it fails
    };
    const Case cases[] = {
        {"SELECT [NoSuchColumn] FROM Shippers", "", "no such column: NoSuchColumn"},
        {"SELECT ShipperID FROM Shippers WHERE [CompanyNam] = 'Speedy Express'", "",
         "no such column: CompanyNam"},
        {"SELECT [ShipperID FROM Shippers", "", "the [ that starts at row 1 character 8 is not closed"},
        {"SELECT ShipperID FROM Shippers WHERE CompanyName = \"Speedy", "",
         "the \" that starts at row 1 character 52 is not closed"},
        {"SELECT 'Speedy FROM Shippers", "", "the ' that starts at row 1 character 8 is not closed"},
        {"SELECT ShipperID FROM Shippers\nWHERE #1/1/2000 < Now()", "",
         "the # that starts at row 2 character 7 is not closed"},
        {"SELECT TOP 1 ShipperID FROM Shippers ORDER BY ShipperID UNION SELECT ShipperID FROM "
         "Shippers WHERE ShipperID = 3",
         "ShipperID\r\n1\r\n3\r\n", ""},
        {"SELECT TOP 50 PERCENT ShipperID FROM (SELECT TOP 2 ShipperID FROM Shippers ORDER BY "
         "ShipperID DESC) ORDER BY 1",
         "ShipperID\r\n2\r\n", ""},
        {"SELECT s.No FROM (SELECT ShipperID AS [No] FROM Shippers) AS s WHERE s.No < 3",
         "No\r\n1\r\n2\r\n", ""},
        {"SELECT 5--3 AS n", "n\r\n8\r\n", ""},
        // Numbers as stored: currency with four decimals, a Single as its float, a double to 15 digits.
        {"SELECT UnitPrice, Discount, UnitPrice * 3.5 AS d, Quantity FROM [Order Details] "
         "WHERE OrderID = 10250 AND ProductID = 51",
         "UnitPrice,Discount,d,Quantity\r\n42.4000,0.15,148.4,35\r\n", ""},
        {"SELECT UnitPrice FROM [Order Details] WHERE OrderID = 10248 AND ProductID = 11",
         "UnitPrice\r\n14.0000\r\n", ""},
        // Computed text sorts in Access's order; TOP takes the rows tied with the last one.
        {"SELECT DISTINCT IIf(Region Is Null, 'none', Region) AS r FROM Customers WHERE Region Is Null "
         "OR Region BETWEEN 'NM' AND 'OR' ORDER BY IIf(Region Is Null, 'none', Region)",
         "r\r\nNM\r\nnone\r\nNueva Esparta\r\nOR\r\n", ""},
        {"SELECT TOP 3 UnitsInStock FROM Products ORDER BY UnitsInStock",
         "UnitsInStock\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", ""},
        // Computed text compares in Access's order too: case ignored, beyond ASCII as well.
        {"SELECT COUNT(*) AS n FROM Customers WHERE Left(CompanyName, 1) = 'a'", "n\r\n3\r\n", ""},
        {"SELECT COUNT(*) AS n FROM Customers WHERE IIf(Region Is Null, 'none', Region) = 'NONE'",
         "n\r\n60\r\n", ""},
        {"SELECT COUNT(*) AS n FROM Customers WHERE City LIKE 'MÜN%'", "n\r\n2\r\n", ""},
        {"SELECT COUNT(*) AS n FROM Customers WHERE UCase(Country) IN ('germany', 'SPAIN') AND "
         "LCase(City) BETWEEN 'A' AND 'MÜNCHEN'",
         "n\r\n13\r\n", ""},
        // A parameter nothing gives a value to is an error, never a Null.
        {"SELECT * FROM Customers WHERE Country = :P", "",
         "The statement uses the parameter :P, which has no value."},
        {"SELECT * FROM Customers WHERE Country = ?", "", "the parameter ?, which has no value"},
        {"SELECT * FROM Customers WHERE Country = @x", "", "the parameter @x, which has no value"},
        {"SELECT * FROM Orders WHERE OrderDate > [Enter a date]", "", "no such column: Enter a date"},
        // TOP with ORDER BY in a subquery that refers to the outer query.
        {"SELECT c.CustomerID, (SELECT TOP 1 o.OrderDate FROM Orders o WHERE o.CustomerID = "
         "c.CustomerID ORDER BY o.OrderDate DESC) AS LastOrder FROM Customers c WHERE c.CustomerID "
         "IN ('ALFKI', 'BONAP', 'FISSA')",
         "CustomerID,LastOrder\r\nALFKI,1998-04-09 00:00:00\r\nBONAP,1998-05-06 00:00:00\r\nFISSA,\r\n", ""},
        {"SELECT COUNT(*) AS n FROM Customers c WHERE EXISTS (SELECT TOP 1 * FROM Orders o WHERE "
         "o.CustomerID = c.CustomerID ORDER BY o.OrderDate)",
         "n\r\n89\r\n", ""},
        // Ties of the subquery's last row come too: each employee's latest orders, two of them on
        // the same day for one of the nine.
        {"SELECT COUNT(*) AS n FROM Orders p WHERE p.OrderID IN (SELECT TOP 1 o.OrderID FROM Orders o "
         "WHERE o.EmployeeID = p.EmployeeID ORDER BY o.OrderDate DESC)",
         "n\r\n10\r\n", ""},
    };
    TempDir dir;
    const std::string db = TS_TEST_DATA_DIR "/Northwind.mdb";
    for (const Case& c : cases) {
        const auto r = RunProgram(TABLESCOPE_EXE, {"--query", c.sql, db}, dir.Path());
        EXPECT_EQ(r.out, c.out) << c.sql;
        EXPECT_EQ(r.exitCode, *c.error ? 1 : 0) << c.sql;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.sql << ": " << r.err;
    }
}

// Names that are no plain identifiers ("Report-To", "a]b", "Qty\"x") are read, written and
// exported as one name; text compares by Access's rules in Access files and by SQLite's own in
// SQLite files.
TEST(CommandLine, NamesThatNeedDelimitersAndTheTextRulesOfEachKindOfFile) {
    TempDir dir;
    const std::string access =
        WriteRenamedCopy(TS_TEST_DATA_DIR "/Northwind.mdb", u"ReportsTo", u"Report-To", dir.Path(),
                         "renamed.mdb").string();
    const std::string sqlite =
        WriteSqliteFile(dir / "names.sqlite",
                        "CREATE TABLE \"a]b\"(\"Unit-Price\" REAL, \"Qty\"\"x\" INTEGER, City TEXT);"
                        "INSERT INTO \"a]b\" VALUES (1.5, 2, 'München'), (3, 4, 'MÜNCHEN'), (5, 6, 'Zoë')")
            .string();
    const std::string exported = (dir / "exported.sqlite").string();
    const std::string reexported = (dir / "reexported.sqlite").string();
    auto r = RunProgram(TABLESCOPE_EXE, {"--export-sqlite", access, exported}, dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = RunProgram(TABLESCOPE_EXE, {"--export-sqlite", sqlite, reexported}, dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;

    struct Case {
        std::string file;
        const char* sql;
        const char* out;
    };
    const char* reportsToTwo = "LastName,Report-To\r\nBuchanan,2\r\nCallahan,2\r\nDavolio,2\r\n"
                               "Leverling,2\r\nPeacock,2\r\n";
    const Case cases[] = {
        {access, "SELECT LastName, [Report-To] FROM Employees WHERE [Report-To] = 2 ORDER BY 1",
         reportsToTwo},
        {exported, "SELECT LastName, [Report-To] FROM Employees WHERE [Report-To] = 2 ORDER BY 1",
         reportsToTwo},
        {access, "SELECT COUNT(*) AS n FROM Customers WHERE City = 'MÜNCHEN'", "n\r\n1\r\n"},
        {sqlite, "SELECT [Unit-Price], [Qty\"x] FROM [a]]b] WHERE City = 'München'",
         "Unit-Price,\"Qty\"\"x\"\r\n1.5,2\r\n"},
        {sqlite, "SELECT COUNT(*) AS n FROM [a]]b] WHERE City LIKE 'mün%'", "n\r\n1\r\n"},
        {reexported, "SELECT SUM([Unit-Price]) AS s FROM [a]]b]", "s\r\n9.5\r\n"},
    };
    for (const Case& c : cases) {
        r = RunProgram(TABLESCOPE_EXE, {"--query", c.sql, c.file}, dir.Path());
        EXPECT_EQ(r.exitCode, 0) << c.sql << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.sql;
    }
}

// The exit status tells a complete answer (0) from an error (1) and from an answer with rows or
// tables missing (2); the connection's warnings are on standard error, the reader's own lines
// only up to a bound, and the tables the damage spared still answer.
TEST(CommandLine, QueryTellsWhatCouldNotBeRead) {
    TempDir dir;
    for (const DamagedCopy& copy : DamagedCopies())
        WriteDamagedCopy(copy, TS_TEST_DATA_DIR, dir.Path());
    struct Case {
        const char* file;
        const char* sql;
        int exitCode;
        const char* out;                   // the start of standard output
        std::vector<const char*> warnings; // parts of standard error; none for an empty one
    };
    const Case cases[] = {
        {"zeroed-data-page.mdb", "SELECT Count(*) AS n FROM Shippers", 0, "n\r\n3\r\n", {}},
        {"zeroed-data-page.mdb", "SELECT Count(*) AS n FROM [Order Details]", 2, "n\r\n2004\r\n",
         {"Table 'Order Details' of '", "zeroed-data-page.mdb': 2004 rows could be read where the table "
          "declares 2155; the file seems damaged", "page 268",
          "The reader warned while it read table 'Order Details' of '"}},
        {"zeroed-catalog-page.mdb", "SELECT Count(*) AS n FROM Customers", 2, "n\r\n91\r\n",
         {"The reader warned while it read the catalog of '", "zeroed-catalog-page.mdb': tables may be missing"}},
        {"zeroed-catalog-page.mdb", "SELECT Count(*) AS n FROM Shippers", 1, "",
         {"No table 'Shippers' could be found. The reader warned while it read the catalog of"}},
        {"damaged-catalog-entry.mdb", "SELECT Count(*) AS n FROM Customers", 2, "n\r\n91\r\n",
         {"Page 399 [size=4096] is not a valid table definition page",
          "The definition of table 'Shippers' in"}},
        {"damaged-catalog-entry.mdb", "SELECT * FROM Shippers", 1, "",
         {"The definition of table 'Shippers' in"}},
        {"truncated.accdb", "SELECT Count(*) AS n FROM Customers", 2, "n\r\n91\r\n",
         {"The definition of table 'Region'", "is beyond EOF", "tables may be missing"}},
        {"truncated.accdb", "SELECT Count(*) AS n FROM Shippers", 2, "n\r\n0\r\n",
         {"Table 'Shippers' of '", "truncated.accdb': 0 rows could be read where the table declares 3"}},
        {"unreadable-definition.mdb", "SELECT Count(*) AS n FROM Customers", 2, "n\r\n91\r\n",
         {"The definition of table 'Products' in"}},
        {"unreadable-definition.mdb", "SELECT * FROM Products", 1, "",
         {"The definition of table 'Products' in", "the other tables can be used."}},
        {"warning-per-row.mdb", "SELECT Count(*) AS n FROM Customers", 0, "n\r\n91\r\n", {}},
        {"warning-per-row.mdb", "SELECT Count(*) AS n FROM [Order Details]", 2, "n\r\n0\r\n",
         {"warning: Invalid data location detected in mdb_crack_row. Table:Order Details Column:0\n",
          "\n\u2026 and 2055 more warnings\n",
          "warning-per-row.mdb': 0 rows could be read where the table declares 2155"}},
        // Damaged properties of an object: the catalog's scan does not read them.
        {"damaged-properties.mdb", "SELECT Count(*) AS n FROM Customers", 0, "n\r\n91\r\n", {}},
        // What the reader said before the catalog failed is told too.
        {"catalog-warnings.mdb", "SELECT Count(*) AS n FROM Customers", 1, "",
         {"warning: Invalid data location detected in mdb_crack_row. Table:MSysObjects Column:0\n",
          " more warnings\n'", "catalog-warnings.mdb' could not be read: the file seems damaged (the catalog "
          "could not be read)"}},
        // A sound file whose catalog header counts more rows than it holds.
        {"stale-catalog-count.accdb", "SELECT Count(*) AS n FROM Shippers", 0, "n\r\n3\r\n", {}},
        {"implausible-definition.mdb", "SELECT Count(*) AS n FROM Customers", 2, "n\r\n91\r\n",
         {"The definition of table 'Products' in '", "is damaged: 255 variable columns of 10"}},
        {"implausible-definition.mdb", "SELECT * FROM Products", 1, "", {"The definition of table 'Products'"}},
        {"duplicate-column.mdb", "SELECT Count(*) AS n FROM Customers", 2, "n\r\n91\r\n",
         {"The definition of table 'Employees' in '", "two columns named Extension"}},
        {"cut-long-value.mdb", "SELECT Count(*) AS n FROM Categories", 2, "n\r\n8\r\n",
         {"Table 'Categories' of '", "cut-long-value.mdb': 1 of its long values (pictures, documents) could "
          "be read only in part"}},
        {"more-rows-than-declared.mdb", "SELECT Count(*) AS n FROM Shippers", 2, "n\r\n3\r\n",
         {"more-rows-than-declared.mdb': 3 rows could be read where the table declares 1"}},
        {"unreadable-catalog-row.mdb", "SELECT Count(*) AS n FROM Customers", 2, "n\r\n91\r\n",
         {"unreadable-catalog-row.mdb' is damaged: 1 of its entries could not be read"}},
        {"unreadable-catalog-row.mdb", "SELECT Count(*) AS n FROM Shippers", 1, "",
         {"No table 'Shippers' could be found. The catalog of '"}},
        {"zeroed-data-page.mdb", "SELECT nope FROM Shippers", 1, "", {"no such column: nope"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.sql);
        const auto r = RunProgram(TABLESCOPE_EXE, {"--query", c.sql, (dir / c.file).string()}, dir.Path());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
        for (const char* warning : c.warnings)
            EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
        if (c.warnings.empty()) {
            EXPECT_EQ(r.err, "");
        }
        // The reader's lines past the first hundred are only counted.
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 110) << r.err.substr(0, 2000);
    }
}

TEST(CommandLine, BadCommandLinesExitWithAnError) {
    TempDir dir;
    const std::string file = WriteDamagedCopy(DamagedCopies().front(), TS_TEST_DATA_DIR, dir.Path()).string();
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--query"}, "Missing value after '--query'"},
        {{"--bogus", file}, "Unknown option 'bogus'"},
    };
    for (const auto& [args, message] : cases) {
        const auto r = RunProgram(TABLESCOPE_EXE, args, dir.Path());
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(message), std::string::npos) << args[0] << ": " << r.err;
    }
}

namespace {

// The program started on a fifo that gives the header of an Access file and then nothing: its
// reader opens the file and waits. Work folders go to `temp`.
class WaitingRun {
public:
    WaitingRun(const QStringList& args, const TempDir& dir, const TempDir& temp)
        : fifo_((dir / "slow.mdb").string()), work_(QString::fromStdString(temp.Path().string())) {
        EXPECT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", work_.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.Path().string())); // not in TMPDIR
        program.setProcessEnvironment(environment);
        program.start(TABLESCOPE_EXE, args + QStringList{QString::fromStdString(fifo_)});
        EXPECT_TRUE(program.waitForStarted());

        // The file type is told by the header; then the reader opens the file and waits.
        std::ifstream fixture(TS_TEST_DATA_DIR "/Northwind.mdb", std::ios::binary);
        std::string header(32, '\0');
        fixture.read(header.data(), 32);
        const int headerFd = open(fifo_.c_str(), O_WRONLY);
        EXPECT_GE(headerFd, 0);
        EXPECT_EQ(write(headerFd, header.data(), header.size()), ssize_t(header.size()));
        close(headerFd);
        // The reader waits in its open until the fifo has a writer again.
        const QDeadlineTimer deadline(std::chrono::seconds(20));
        while (readerPid_ == 0 && !deadline.hasExpired()) {
            readerPid_ = FindReader();
            if (readerPid_ == 0)
                QThread::msleep(10);
        }
        while (readerPid_ != 0 && reader_ < 0 && !deadline.hasExpired()) {
            reader_ = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK); // fails until the reader opened it
            if (reader_ < 0)
                QThread::msleep(10);
        }
    }
    ~WaitingRun() {
        if (reader_ >= 0)
            close(reader_); // the reader sees the end of the file and stops
    }
    bool ReaderStarted() const { return reader_ >= 0; }
    QStringList WorkEntries() const { return work_.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    pid_t ReaderPid() const { return readerPid_; }

    QProcess program;

private:
    // The reader's process id, found by the file it reads; 0 when there is none.
    pid_t FindReader() const {
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
            QFile cmdline("/proc/" + pid + "/cmdline");
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QByteArray args = cmdline.readAll();
            if (args.contains("mdbloader") && args.contains(QByteArray::fromStdString(fifo_)))
                return pid.toInt();
        }
        return 0;
    }

    std::string fifo_;
    QDir work_;
    pid_t readerPid_ = 0;
    int reader_ = -1;
};

// Gone, or a zombie nobody reaped yet.
bool ProcessEnded(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
}

} // namespace

// Interrupted while the reader waits for the file, the program removes its work folder before it
// ends, with or without a window.
TEST(CommandLine, AnInterruptedRunLeavesNoWorkFolder) {
    struct Case {
        QStringList args;
        int signal;
    };
    const Case cases[] = {
        {{"--query", "SELECT * FROM Shippers"}, SIGINT},
        {{"--query", "SELECT * FROM Shippers"}, SIGTERM},
        {{}, SIGTERM},
    };
    for (const Case& c : cases) {
        TempDir dir, temp;
        WaitingRun run(c.args, dir, temp);
        ASSERT_TRUE(run.ReaderStarted());
        kill(static_cast<pid_t>(run.program.processId()), c.signal);
        EXPECT_TRUE(run.program.waitForFinished(10000));
        // Ended by the signal, or by the failure the removed folder caused when the main thread
        // noticed it first; never as a normal successful run.
        EXPECT_TRUE(run.program.exitStatus() == QProcess::CrashExit || run.program.exitCode() != 0)
            << "exit code " << run.program.exitCode();
        EXPECT_TRUE(run.WorkEntries().isEmpty()) << run.WorkEntries().join(' ').toStdString();
    }
}

// A run killed outright leaves no reader behind, and the next run removes the folder it left;
// a work folder whose process lives stays.
TEST(CommandLine, AKilledRunLeavesNoReaderAndItsFolderGoesNextTime) {
    TempDir dir, temp;
    WaitingRun run({"--query", "SELECT * FROM Shippers"}, dir, temp);
    ASSERT_TRUE(run.ReaderStarted());
    const pid_t reader = run.ReaderPid();
    kill(static_cast<pid_t>(run.program.processId()), SIGKILL);
    EXPECT_TRUE(run.program.waitForFinished(10000));
    const QDeadlineTimer deadline(std::chrono::seconds(10));
    while (!ProcessEnded(reader) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(ProcessEnded(reader)) << "the reader outlived its program";
    ASSERT_EQ(run.WorkEntries().size(), 1) << "a kill leaves the folder";

    const std::string living = "tablescope-work-" + std::to_string(getpid()) + "-abcdef";
    std::filesystem::create_directory(temp / living);
    QProcess next;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", QString::fromStdString(temp.Path().string()));
    next.setProcessEnvironment(environment);
    next.start(TABLESCOPE_EXE, {"--query", "SELECT Count(*) FROM Shippers", TS_TEST_DATA_DIR "/Northwind.mdb"});
    ASSERT_TRUE(next.waitForFinished(20000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_EQ(run.WorkEntries(), QStringList{QString::fromStdString(living)});
}

// A TMPDIR that is no folder is passed over for the system's temporary folder.
TEST(CommandLine, AMissingTemporaryFolderIsPassedOver) {
    TempDir dir;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", QString::fromStdString((dir / "no" / "such" / "folder").string()));
    program.setProcessEnvironment(environment);
    program.start(TABLESCOPE_EXE, {"--query", "SELECT Count(*) AS n FROM Shippers", TS_TEST_DATA_DIR "/Northwind.mdb"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput(), "n\r\n3\r\n");
}

TEST(CommandLine, ExportSqliteWritesANewFileEqualToTheSource) {
    QString error;
    const auto parsed = ParseCommandLine({"t", "--export-sqlite", "db.mdb", "out.sqlite"}, error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->file, "db.mdb");
    EXPECT_EQ(parsed->exportTarget, QString("out.sqlite"));
    for (const QStringList& bad : {QStringList{"t", "--export-sqlite", "db.mdb"},
                                   QStringList{"t", "--export-sqlite", "--query", "x", "a", "b"}})
        EXPECT_FALSE(ParseCommandLine(bad, error)) << bad.join(' ').toStdString();

    TempDir dir;
    for (const std::string fixture : {"Northwind.mdb", "Northwind.accdb", "biblio.mdb"}) {
        SCOPED_TRACE(fixture);
        const std::string source = TS_TEST_DATA_DIR "/" + fixture;
        const std::string target = (dir / (fixture + ".sqlite")).string();
        auto r = RunProgram(TABLESCOPE_EXE, {"--export-sqlite", source, target}, dir.Path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "");
        // The same statement on the source and on the export prints the same CSV.
        const std::string sql =
            fixture == "biblio.mdb" ? "SELECT * FROM tblName ORDER BY 1"
                                    : "SELECT * FROM Employees ORDER BY EmployeeID";
        const auto fromSource = RunProgram(TABLESCOPE_EXE, {"--query", sql, source}, dir.Path());
        const auto fromExport = RunProgram(TABLESCOPE_EXE, {"--query", sql, target}, dir.Path());
        EXPECT_EQ(fromExport.exitCode, 0) << fromExport.err;
        EXPECT_GT(fromSource.out.size(), 100u);
        EXPECT_EQ(fromExport.out, fromSource.out);
    }

    // An existing target is not replaced.
    const std::string existing = (dir / "biblio.mdb.sqlite").string();
    const std::string before = dir.ReadFile("biblio.mdb.sqlite");
    auto r = RunProgram(TABLESCOPE_EXE, {"--export-sqlite", TS_TEST_DATA_DIR "/Northwind.mdb", existing},
                        dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("already exists"), std::string::npos) << r.err;
    EXPECT_EQ(dir.ReadFile("biblio.mdb.sqlite"), before);
}

// An export of a file with lost rows or tables keeps what could be read and says what was lost.
TEST(CommandLine, ExportSqliteOfADamagedFileTellsWhatWasLost) {
    TempDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"zeroed-data-page.mdb", "zeroed-data-page.mdb': 2004 rows could be read where the table declares 2155"},
        {"zeroed-catalog-page.mdb", "zeroed-catalog-page.mdb': tables may be missing"},
        {"cut-long-value.mdb", "cut-long-value.mdb': 1 of its long values"},
    };
    for (const auto& [file, warning] : cases) {
        SCOPED_TRACE(file);
        const auto source = WriteDamagedCopy(DamagedCopyNamed(file), TS_TEST_DATA_DIR, dir.Path());
        const std::string target = std::string(file) + ".sqlite";
        const auto r = RunProgram(TABLESCOPE_EXE, {"--export-sqlite", source.string(), target}, dir.Path());
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
        EXPECT_TRUE(std::filesystem::exists(dir / target));
    }
}

// A file whose catalog cannot be read has nothing to export.
TEST(CommandLine, ExportSqliteOfADamagedFileFailsWithoutOutput) {
    TempDir dir;
    WriteDamagedCopy(DamagedCopyNamed("catalog-warnings.mdb"), TS_TEST_DATA_DIR, dir.Path());
    auto r = RunProgram(TABLESCOPE_EXE, {"--export-sqlite", "catalog-warnings.mdb", "out.sqlite"}, dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "only the damaged file";
}

// --help and --version answer on standard output with status 0, from both programs, no display needed.
TEST(CommandLine, HelpAndVersionFromBothPrograms) {
    TempDir dir;
    const std::filesystem::path window = std::filesystem::path(TABLESCOPE_EXE).parent_path() / "tablescope-window";
    struct Case {
        std::filesystem::path program;
        std::vector<std::string> args;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {TABLESCOPE_EXE, {"--version"}, {"tablescope " TABLESCOPE_VERSION "\n"}},
        {window, {"--version"}, {"tablescope-window " TABLESCOPE_VERSION "\n"}},
        {TABLESCOPE_EXE, {"--help"}, {"tablescope --query SQL FILE", "tablescope --export-sqlite FILE OUT",
                                      "Exit status:", "  2  an answer with rows or tables"}},
        {TABLESCOPE_EXE, {"--query", "SELECT 1", "--help"}, {"Usage:"}},
        {window, {"--help"}, {"tablescope-window [FILE]", "run through tablescope"}},
    };
    for (const auto& c : cases) {
        const auto r = RunProgram(c.program, c.args, dir.Path());
        EXPECT_EQ(r.exitCode, 0) << c.args[0];
        EXPECT_EQ(r.err, "");
        for (const auto& text : c.expected)
            EXPECT_NE(r.out.find(text), std::string::npos) << text << " in:\n" << r.out;
    }
}

// A run of a file read before answers from the cache with the same rows and status; --no-cache
// reads the file and keeps nothing, --clear-cache empties the cache. (A file written a moment
// before it is read is not kept: the fixture, not a fresh copy. The cache's own tests show that
// a damaged file's warnings come back the same.)
TEST(CommandLine, ARepeatedRunAnswersFromTheCacheAsTheFirstDid) {
    TempDir dir;
    const std::string file = TS_TEST_DATA_DIR "/Northwind.mdb";
    const QDir cache(qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/tablescope"));
    const auto entries = [&] { return cache.entryList({"*.sqlite"}, QDir::Files).size(); };
    const std::vector<std::string> query = {"--query", "SELECT ShipperID, CompanyName FROM Shippers", file};
    const std::vector<std::string> uncached = {"--no-cache", query[0], query[1], query[2]};
    const auto first = RunProgram(TABLESCOPE_EXE, uncached, dir.Path());
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "ShipperID,CompanyName\r\n1,Speedy Express\r\n2,United Package\r\n3,Federal Shipping\r\n");
    EXPECT_EQ(entries(), 0);
    for (const char* run : {"kept", "from the cache"}) {
        SCOPED_TRACE(run);
        const auto r = RunProgram(TABLESCOPE_EXE, query, dir.Path());
        EXPECT_EQ(r.exitCode, first.exitCode);
        EXPECT_EQ(r.out, first.out);
        EXPECT_EQ(r.err, first.err);
        EXPECT_EQ(entries(), 1);
    }
    const auto cleared = RunProgram(TABLESCOPE_EXE, {"--clear-cache"}, dir.Path());
    EXPECT_EQ(cleared.exitCode, 0);
    EXPECT_EQ(cleared.out, "Removed 1 cached file from " + cache.path().toStdString() + ".\n");
    EXPECT_EQ(entries(), 0);
    const auto wrong = RunProgram(TABLESCOPE_EXE, {"--clear-cache", file}, dir.Path());
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("Usage:"), std::string::npos) << wrong.err;
}

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Options take "--name value" and "--name=value" alike; "--" ends them; the output options go with
// the forms that write rows.
TEST(CommandLine, ParsesBothOptionFormsAndRefusesMisplacedOutputOptions) {
    struct Case {
        QStringList args;
        bool parses;
        QString query = {}, file = {}, output = {};
        RowFormat format = RowFormat::Csv;
    };
    const Case cases[] = {
        {{"t", "--query=SELECT 1", "db.mdb"}, true, "SELECT 1", "db.mdb"},
        {{"t", "--query", "SELECT 1", "--format=json", "--output", "o.json", "db.mdb"}, true, "SELECT 1", "db.mdb",
         "o.json", RowFormat::Json},
        {{"t", "--format", "TSV", "--query", "x", "--", "--odd name.mdb"}, true, "x", "--odd name.mdb", "",
         RowFormat::Tsv},
        {{"t", "--queries", "--output=q.csv", "--force", "db.mdb"}, true, "", "db.mdb", "q.csv"},
        {{"t", "--query", "x", "--format", "xml", "db.mdb"}, false},
        {{"t", "--format", "json", "db.mdb"}, false},
        {{"t", "--export-sqlite", "--output", "o", "db.mdb", "out.sqlite"}, false},
        {{"t", "--query", "x", "--force", "db.mdb"}, false},
        {{"t", "--query=x", "--", "--query=y", "db.mdb"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QString error;
        const auto options = ParseCommandLine(c.args, error);
        ASSERT_EQ(options.has_value(), c.parses) << error.toStdString();
        if (!options) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(options->query.value_or(QString()), c.query);
        EXPECT_EQ(options->file, c.file);
        EXPECT_EQ(options->output, c.output);
        EXPECT_EQ(options->format, c.format);
    }
}

// The rows of a query in each format, on standard output or in a file put in place when complete.
TEST(CommandLine, WritesRowsAsCsvTsvOrJsonToStandardOutputOrAFile) {
    TempDir dir;
    const std::string db = TS_TEST_DATA_DIR "/Northwind.mdb";
    const std::string sql = "SELECT ProductID, ProductName & '\t\\' AS Name, Discontinued, UnitPrice, "
                            "Null AS Missing FROM Products WHERE ProductID IN (1, 5) ORDER BY ProductID";
    const std::pair<std::string, std::string> formats[] = {
        {"csv", "ProductID,Name,Discontinued,UnitPrice,Missing\r\n1,Chai\t\\,0,18.0000,\r\n"
                "5,Chef Anton's Gumbo Mix\t\\,1,21.3500,\r\n"},
        {"tsv", "ProductID\tName\tDiscontinued\tUnitPrice\tMissing\n1\tChai\\t\\\\\t0\t18.0000\t\n"
                "5\tChef Anton's Gumbo Mix\\t\\\\\t1\t21.3500\t\n"},
        {"json", "[\n{\"ProductID\":1,\"Name\":\"Chai\\t\\\\\",\"Discontinued\":false,\"UnitPrice\":18.0000,"
                 "\"Missing\":null},\n{\"ProductID\":5,\"Name\":\"Chef Anton's Gumbo Mix\\t\\\\\",\"Discontinued\":true,"
                 "\"UnitPrice\":21.3500,\"Missing\":null}\n]\n"},
    };
    for (const auto& [format, expected] : formats) {
        SCOPED_TRACE(format);
        const auto r = RunProgram(TABLESCOPE_EXE, {"--format", format, "--query", sql, db}, dir.Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, expected);
    }
    const auto json = RunProgram(TABLESCOPE_EXE, {"--format=json", "--query", "SELECT Picture FROM Categories WHERE CategoryID = 1", db},
                                 dir.Path());
    EXPECT_EQ(json.out.rfind("[\n{\"Picture\":\"FRwvAAIAAAA", 0), 0u) << json.out.substr(0, 80) << " (base64)";

    const std::string out = (dir / "rows.tsv").string();
    const auto written = RunProgram(TABLESCOPE_EXE, {"--query", sql, "--format=tsv", "--output", out, db}, dir.Path());
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(FileText(out), formats[1].second);
    const auto again = RunProgram(TABLESCOPE_EXE, {"--query", "SELECT 1 AS x", "--output", out, db}, dir.Path());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("already exists; --force replaces it"), std::string::npos) << again.err;
    EXPECT_EQ(FileText(out), formats[1].second);
    const auto forced = RunProgram(TABLESCOPE_EXE, {"--query", "SELECT 1 AS x", "--output", out, "--force", db}, dir.Path());
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(FileText(out), "x\r\n1\r\n");
    // A statement that fails leaves neither the file nor its temporary behind.
    const std::string failed = (dir / "failed.csv").string();
    const auto bad = RunProgram(TABLESCOPE_EXE, {"--query", "SELECT * FROM NoSuchTable", "--output", failed, db}, dir.Path());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(failed));
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
}

// The manual page and the bash completion know every option of the table the parser and the help
// are made from.
TEST(CommandLine, ManualPageAndCompletionCoverEveryOption) {
    const std::string manual = FileText(TS_TEST_DATA_DIR "/../../desktop/man/tablescope.1");
    const std::string completion = FileText(TS_TEST_DATA_DIR "/../../desktop/tablescope.bash-completion");
    ASSERT_FALSE(manual.empty());
    for (const QCommandLineOption& option : CommandLineOptions()) {
        const QString name = option.names().constFirst();
        const std::string inManual = QString(QStringLiteral("--") + name).replace(u'-', QStringLiteral("\\-")).toStdString();
        EXPECT_NE(manual.find(inManual), std::string::npos) << inManual << " in the manual page";
        EXPECT_NE(completion.find("--" + name.toStdString()), std::string::npos) << name.toStdString();
    }
}
