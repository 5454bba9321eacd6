#include "ProgramInfo.h"

#include "CommandLineOptions.h"

namespace {

// "  --name VALUE, -n    description", the description wrapped under itself.
QString OptionLines(const QList<QCommandLineOption>& options) {
    constexpr int kColumn = 26;
    constexpr int kWidth = 80;
    QString text;
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            head.insert(2 + names.constFirst().size(), u' ' + option.valueName());
        QString line = head.leftJustified(kColumn - 1) + u' ';
        if (head.size() >= kColumn - 1)
            line = head + u'\n' + QString(kColumn, u' ');
        int used = kColumn;
        for (const QString& word : option.description().split(u' ')) {
            if (used > kColumn && used + 1 + word.size() > kWidth) {
                line += u'\n' + QString(kColumn, u' ');
                used = kColumn;
            } else if (used > kColumn) {
                line += u' ';
                ++used;
            }
            line += word;
            used += int(word.size());
        }
        text += line + u'\n';
    }
    return text;
}

} // namespace

InfoRequest FindInfoRequest(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QStringList given = OptionNamesGiven(arguments);
    if (given.contains(QLatin1String("help")))
        return InfoRequest::Help;
    if (given.contains(QLatin1String("version")))
        return InfoRequest::Version;
    return InfoRequest::None;
}

QString InfoText(InfoRequest request, const QString& program) {
    if (request == InfoRequest::Version)
        return QStringLiteral("%1 %2\n").arg(program, QStringLiteral(TABLESCOPE_VERSION));
    if (request != InfoRequest::Help)
        return {};
    const bool window = program != QLatin1String("tablescope");
    QString text = QStringLiteral(
        "Tablescope: browse and query Access databases.\n"
        "\n"
        "Usage:\n"
        "  %1 [FILE]                     open the window, and FILE at start when given\n").arg(program);
    QList<QCommandLineOption> options;
    for (const QCommandLineOption& option : CommandLineOptions())
        if (!window || option.names().contains(QLatin1String("help")) ||
            option.names().contains(QLatin1String("version")))
            options << option;
    if (!window)
        text += QStringLiteral(
            "  tablescope --query SQL FILE           the rows of one statement, without a window\n"
            "  tablescope --export-sqlite FILE OUT   the whole database into a new SQLite file\n"
            "  tablescope --export-server FILE URL   the whole database into a server database\n"
            "  tablescope --queries [--hidden] FILE  the saved queries of FILE\n"
            "  tablescope --clear-cache              empty the cache of converted files\n");
    text += QStringLiteral("\nOptions (--name VALUE or --name=VALUE; \"--\" ends the options):\n") +
            OptionLines(options);
    text += QStringLiteral(
        "\n"
        "FILE is an Access database (.mdb, .accdb; opened read-only, never written) or a SQLite\n"
        "file (read-write). Typed SQL is Access SQL.\n");
    if (window)
        return text + QStringLiteral("\nThe command-line forms (--query, --export-sqlite, --export-server, --queries)\n"
                                     "run through tablescope.\n");
    return text + QStringLiteral(
        "For --query, FILE may be a server address instead, and --export-server copies to one:\n"
        "postgresql://USER@HOST:PORT/DB or mariadb://USER@HOST:PORT/DB (or mysql://); the SQL is\n"
        "the server's own. Passwords come from the environment (PGPASSWORD, MYSQL_PWD) or the\n"
        "clients' password and option files, never from the address.\n"
        "\n"
        "Formats: csv has a header row, fields quoted when needed and CR LF line ends; tsv has a\n"
        "header row, tab-separated fields with tab, line feed, carriage return and backslash\n"
        "written as \\t, \\n, \\r and \\\\; json is one array of objects, one per row, numbers as\n"
        "numbers, Null as null, binary values in base64. Binary values are hex in csv and tsv.\n"
        "\n"
        "Exit status:\n"
        "  0  a complete answer\n"
        "  1  an error: the statement, the file, or a command line not of the forms above\n"
        "  2  an answer with rows or tables of a damaged file that could not be read\n");
}
