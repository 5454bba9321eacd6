// Rows per second of a copy into a server database: a generated table of the usual Access column
// types written whole through the server's copy target (COPY or batched INSERTs, then indexes).
//   server_copy_bench URL ROWS   (the password from the client's environment)
#include "Exception.h"
#include "copy/ServerCopyTarget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: server_copy_bench URL ROWS\n", stderr);
        return 1;
    }
    try {
        const ts::ServerAddress address = ts::ParseServerUrl(QString::fromLocal8Bit(argv[1]));
        const int count = std::atoi(argv[2]);
        ts::AccessTable table;
        table.name = QStringLiteral("generated_rows");
        table.columns = {{QStringLiteral("ID"), ts::acLong, 4, 0, 0, true},
                         {QStringLiteral("Name"), ts::acText, 40, 0, 0, false},
                         {QStringLiteral("Price"), ts::acCurrency, 8, 0, 0, false},
                         {QStringLiteral("Quantity"), ts::acInteger, 2, 0, 0, false},
                         {QStringLiteral("Discount"), ts::acSingle, 4, 0, 0, false},
                         {QStringLiteral("Ordered"), ts::acDateTime, 8, 0, 0, false},
                         {QStringLiteral("Note"), ts::acMemo, 0, 0, 0, false}};
        table.indexes = {{QStringLiteral("PrimaryKey"), ts::AccessIndex::PrimaryKey, {0}, {false}},
                         {QStringLiteral("Name"), ts::AccessIndex::Plain, {1}, {false}}};

        QElapsedTimer timer;
        timer.start();
        const auto target = ts::ConnectCopyTarget(address, QString());
        target->BeginTable(table.name, {{}, false, table});
        QVector<ts::Row> rows;
        for (int i = 1; i <= count; ++i) {
            rows << ts::Row{qlonglong(i), QStringLiteral("Product %1").arg(i % 997), 12.5 + i % 100,
                            qlonglong(i % 50), 0.05 * (i % 4),
                            QStringLiteral("1997-%1-%2 10:30:00").arg(1 + i % 12, 2, 10, QChar(u'0'))
                                .arg(1 + i % 28, 2, 10, QChar(u'0')),
                            QStringLiteral("Note with 'quotes' and a tab\tof row %1").arg(i)};
            if (rows.size() == 4096 || i == count) {
                target->WriteRows(rows);
                rows.clear();
            }
        }
        target->EndTable();
        const double seconds = timer.elapsed() / 1000.0;
        QTextStream(stdout) << QStringLiteral("%1: %2 rows of 7 columns in %3 s, %4 rows per second")
                                   .arg(address.KindName())
                                   .arg(count)
                                   .arg(seconds, 0, 'f', 2)
                                   .arg(qRound(count / seconds))
                            << Qt::endl;
    } catch (const ts::Exception& e) {
        QTextStream(stderr) << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}
