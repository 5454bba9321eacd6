#include "CommandLineOptions.h"

namespace {

QList<QCommandLineOption> MakeOptions() {
    const auto flag = [](const QString& name, const QString& description) {
        return QCommandLineOption(name, description);
    };
    const auto valued = [](const QString& name, const QString& description, const QString& value) {
        return QCommandLineOption(name, description, value);
    };
    return {
        valued(QStringLiteral("query"),
               QStringLiteral("run one statement without a window: the rows on standard output, "
                              "warnings and errors on standard error"),
               QStringLiteral("SQL")),
        valued(QStringLiteral("param"),
               QStringLiteral("a parameter of the saved queries --query runs (repeatable)"),
               QStringLiteral("NAME=VALUE")),
        valued(QStringLiteral("format"),
               QStringLiteral("how --query and --queries write rows: csv (the default), tsv or json"),
               QStringLiteral("FORMAT")),
        valued(QStringLiteral("output"),
               QStringLiteral("write the rows of --query or --queries to FILE, put in place once "
                              "complete; FILE must not exist"),
               QStringLiteral("FILE")),
        flag(QStringLiteral("force"), QStringLiteral("with --output: replace FILE when it exists")),
        flag(QStringLiteral("export-sqlite"),
             QStringLiteral("copy the whole database FILE into a new SQLite file OUT without a "
                            "window; OUT must not exist")),
        flag(QStringLiteral("export-server"),
             QStringLiteral("copy the whole database FILE into the server database URL without a "
                            "window: its tables, keys, indexes and rows; no table of the same name "
                            "may exist there")),
        flag(QStringLiteral("queries"),
             QStringLiteral("list the saved queries of FILE: name, kind, SQL and why one could not "
                            "be read")),
        flag(QStringLiteral("hidden"), QStringLiteral("with --queries: the hidden queries too")),
        flag(QStringLiteral("clear-cache"), QStringLiteral("empty the cache of converted files")),
        flag(QStringLiteral("no-cache"),
             QStringLiteral("beside --query, an export or --queries: read FILE anew and keep "
                            "nothing of it")),
        QCommandLineOption({QStringLiteral("help"), QStringLiteral("h")}, QStringLiteral("show this help")),
        flag(QStringLiteral("version"), QStringLiteral("show the version")),
    };
}

} // namespace

const QList<QCommandLineOption>& CommandLineOptions() {
    static const QList<QCommandLineOption> options = MakeOptions();
    return options;
}

bool IsFormOption(const QString& name) {
    static const QStringList forms = {QStringLiteral("query"), QStringLiteral("export-sqlite"),
                                      QStringLiteral("export-server"), QStringLiteral("queries"),
                                      QStringLiteral("clear-cache")};
    return forms.contains(name);
}

QStringList OptionNamesGiven(const QStringList& arguments) {
    QStringList names;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : argument.startsWith(u'-') ? 1 : 0;
        if (dashes == 0 || argument.size() == dashes)
            continue;
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.mid(dashes, equals < 0 ? -1 : equals - dashes);
        for (const QCommandLineOption& option : CommandLineOptions()) {
            if (!option.names().contains(name))
                continue;
            names << option.names().constFirst();
            if (!option.valueName().isEmpty() && equals < 0)
                ++i; // its value
            break;
        }
    }
    return names;
}
