#include "atMetaSQL.h"

void TatMetaSQL::ApplyDisplayLabels(ts::Query& dataset) const {
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        ts::Field& field = dataset.Fields(i);
        if (const TatSqlField* data = SQLFields().FindField(field.FieldName()))
            field.SetDisplayLabel(data->DisplayLabel());
    }
}
