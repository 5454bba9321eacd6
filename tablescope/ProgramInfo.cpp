#include "ProgramInfo.h"

#include <cstring>

InfoRequest FindInfoRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return InfoRequest::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return InfoRequest::Version;
    }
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
    if (!window)
        text += QStringLiteral(
            "  tablescope --query SQL FILE           run one statement without a window: the rows as\n"
            "                                        CSV on standard output, warnings and errors on\n"
            "                                        standard error; --param NAME=VALUE (repeatable)\n"
            "                                        gives the saved queries' parameters\n"
            "  tablescope --export-sqlite FILE OUT   copy the whole database FILE into a new SQLite\n"
            "                                        file OUT without a window; OUT must not exist\n"
            "  tablescope --export-server FILE URL   copy the whole database FILE into the server\n"
            "                                        database URL without a window: its tables,\n"
            "                                        keys, indexes and rows; no table of the same\n"
            "                                        name may exist there\n"
            "  tablescope --queries [--hidden] FILE  list the saved queries of FILE as CSV: name,\n"
            "                                        kind, SQL and why one could not be read\n"
            "  tablescope --clear-cache              empty the cache of converted files\n"
            "  --no-cache                            beside --query, an export or --queries:\n"
            "                                        read FILE anew and keep nothing of it\n");
    text += QStringLiteral(
        "  %1 --help                     show this help\n"
        "  %1 --version                  show the version\n"
        "\n"
        "FILE is an Access database (.mdb, .accdb; opened read-only, never written) or a SQLite\n"
        "file (read-write). Typed SQL is Access SQL.\n").arg(program);
    if (!window)
        text += QStringLiteral(
            "For --query, FILE may be a server address instead, and --export-server copies to one:\n"
            "postgresql://USER@HOST:PORT/DB or mariadb://USER@HOST:PORT/DB (or mysql://); the SQL is\n"
            "the server's own. Passwords come from the environment (PGPASSWORD, MYSQL_PWD) or the\n"
            "clients' password and option files, never from the address.\n");
    if (window)
        return text + QStringLiteral("\nThe command-line forms (--query, --export-sqlite, --export-server, --queries)\n"
                                     "run through tablescope.\n");
    return text + QStringLiteral(
        "\n"
        "Exit status:\n"
        "  0  a complete answer\n"
        "  1  an error: the statement, the file, or a command line not of the forms above\n"
        "  2  an answer with rows or tables of a damaged file that could not be read\n");
}
