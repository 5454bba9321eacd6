#include "QueryFile.h"

#include "ComponentStreaming.h"
#include "ReadContext.h"
#include "VisualQueryPersistence.h"
#include "atVisualQuery.h"

#include "Exception.h"

#include <QFile>
#include <QSaveFile>

QString WriteQueryFile(TatVisualQuery& builder) {
    RegisterVisualQueryComponents();
    TatVisualQuery file;
    file.setObjectName(QStringLiteral("Queries"));
    file.SetSQLSyntax(builder.SQLSyntax());
    file.SetSyntaxConf(builder.SyntaxConf());
    file.MetaSqlDefs().Assign(builder.MetaSqlDefs());
    return ts::WriteComponentResource(file);
}

void ReadQueryFile(TatVisualQuery& builder, const QString& text) {
    RegisterVisualQueryComponents();
    ts::ReadContext context;
    const std::unique_ptr<QObject> root = ts::ReadComponentResource(text, context);
    const auto* file = qobject_cast<const TatVisualQuery*>(root.get());
    if (!file)
        ts::ThrowReadError(1, QStringLiteral("a query file holds one TatVisualQuery object, not %1")
                                  .arg(QString::fromLatin1(root->metaObject()->className())));
    builder.ReplaceDefinitions(file->MetaSqlDefs());
}

void SaveQueryFile(TatVisualQuery& builder, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteQueryFile(builder).toUtf8()) < 0 ||
        !file.commit())
        throw ts::Exception(QStringLiteral("Cannot save the queries to %1: %2")
                                .arg(path, file.errorString()),
                            QStringLiteral("EFCreateError"));
}

void OpenQueryFile(TatVisualQuery& builder, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ts::Exception(QStringLiteral("Cannot open the queries of %1: %2")
                                .arg(path, file.errorString()),
                            QStringLiteral("EFOpenError"));
    const QString text = QString::fromUtf8(file.readAll());
    try {
        ReadQueryFile(builder, text);
    } catch (const ts::Exception& e) {
        throw ts::Exception(QStringLiteral("%1 is not a query file that can be read.\n%2")
                                .arg(path, e.Message()),
                            e.ClassName());
    }
}
