#include "DatabasePersistence.h"

#include "ComponentStreaming.h"
#include "atADODatabase.h"

void RegisterDatabaseComponents() {
    static const ts::PublishedProperties<TatDatabase> database(QStringLiteral("TatDatabase"));
    static const ts::PublishedProperties<TatADODatabase> ado = [] {
        ts::PublishedProperties<TatADODatabase> p(QStringLiteral("TatADODatabase"));
        p.Reference<ts::Connection>("Connection", &TatADODatabase::Connection,
                                    &TatADODatabase::SetConnection);
        return p;
    }();
    ts::RegisterComponent<TatDatabase>(database);
    ts::RegisterComponent<TatADODatabase>(ado);
}
