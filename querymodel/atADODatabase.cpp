#include "atADODatabase.h"

#include "Exception.h"

namespace {

ts::Query& CompatibleDataset(QObject* dataset) {
    auto* query = qobject_cast<ts::Query*>(dataset);
    if (!query)
        throw ts::Exception(QStringLiteral("Target dataset not compatible with current TatDatabase component."));
    return *query;
}

} // namespace

TatADODatabase::TatADODatabase(QObject* AOwner) : TatDatabase(AOwner) {}

std::unique_ptr<ts::Query> TatADODatabase::OpenQuery(const QString& ASQL) {
    auto query = std::make_unique<ts::Query>();
    query->SetConnection(connection_);
    query->SetSQL(ASQL);
    query->Open(); // on failure the query goes with the exception
    return query;
}

void TatADODatabase::RetrieveTablenameList(ts::TStrings& AList) {
    if (connection_) {
        const ts::UpdateBracket bracket(AList);
        AList.Clear();
        for (const QString& name : connection_->GetTableNames())
            AList.Add(name);
    }
    TatDatabase::RetrieveTablenameList(AList);
}

void TatADODatabase::RetrieveFieldNameList(const QString& ATableName, ts::TStrings& AList) {
    {
        const ts::UpdateBracket bracket(AList);
        AList.Clear();
        if (connection_ && !ATableName.isEmpty())
            for (const ts::FieldDef& field : connection_->GetFieldDefs(ATableName))
                AList.Add(field.Name, field.DataType);
    }
    TatDatabase::RetrieveFieldNameList(ATableName, AList);
}

QString TatADODatabase::GetDatasetSQL(QObject* ADataSet) {
    return CompatibleDataset(ADataSet).SQL();
}

void TatADODatabase::SetDatasetSQL(QObject* ADataSet, const QString& ASQL) {
    ts::Query& query = CompatibleDataset(ADataSet);
    if (!query.GetConnection())
        query.SetConnection(connection_);
    query.SetSQL(ASQL);
}
