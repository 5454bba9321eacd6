#include "atDatabase.h"

#include "Exception.h"

#include <QLocale>
#include <cmath>

namespace {

// A value as a field shows it: Null as empty text, whole doubles without decimals, a float to 15
// digits or, `exact`, in the fewest digits that read back as the same number, so that the text
// compared with its column finds the value again.
QString FieldText(const QVariant& value, bool exact = false) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', exact ? QLocale::FloatingPointShortest : 15);
    return value.toString();
}

bool IsNumericKey(ts::TFieldType type) {
    return type == ts::ftInteger || type == ts::ftFloat || type == ts::ftAutoInc;
}

} // namespace

TatDatabase::TatDatabase(QObject* AOwner) : QObject(AOwner) {}

std::unique_ptr<ts::Query> TatDatabase::OpenQuery(const QString&) {
    return nullptr;
}

void TatDatabase::RetrieveTablenameList(ts::TStrings& AList) {
    if (onTablenames_)
        onTablenames_(AList);
}

void TatDatabase::RetrieveFieldNameList(const QString& ATableName, ts::TStrings& AList) {
    if (onFieldNames_)
        onFieldNames_(ATableName, AList);
}

QString TatDatabase::GetDatasetSQL(QObject*) {
    return {};
}

void TatDatabase::SetDatasetSQL(QObject*, const QString&) {}

void TatDatabase::RetrieveValueList(const QString& ASQL, ts::TStrings& AList) {
    RetrieveList(ASQL, AList, true);
}

void TatDatabase::RetrieveTextList(const QString& ASQL, ts::TStrings& AList) {
    RetrieveList(ASQL, AList, false);
}

void TatDatabase::RetrieveList(const QString& ASQL, ts::TStrings& AList, bool asKeys) {
    const std::unique_ptr<ts::Query> query = OpenQuery(ASQL);
    if (!query) // a back end without datasets has no values to offer
        return;
    const ts::UpdateBracket bracket(AList);
    query->FetchAll();
    const bool keyed = asKeys && query->FieldCount() > 0 && IsNumericKey(query->Fields(0).DataType());
    for (int row = 0; row < query->RowCount(); ++row) {
        const ts::Row& values = query->Rows(row);
        if (!keyed) {
            AList.Add(FieldText(values.at(0), !asKeys), row + 1);
            continue;
        }
        if (values.size() < 2)
            throw ts::Exception(QStringLiteral("List index out of bounds (1)"), QStringLiteral("EListError"));
        AList.Add(FieldText(values.at(1)), static_cast<qint64>(std::nearbyint(values.at(0).toDouble())));
    }
}

void ApplyDatasetSQL(QObject* ADataSet, QObject* ADatabase, const QString& ASQL) {
    if (auto* database = qobject_cast<TatDatabase*>(ADatabase))
        database->SetDatasetSQL(ADataSet, ASQL);
}
