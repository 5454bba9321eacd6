#include "SentenceLookup.h"

#include "TextCompare.h"

TSentenceLookup::TSentenceLookup(const TatMetaSQL& model) : model_(model) {
    for (const TatSqlField& field : model.SQLFields()) {
        // The first field of a key answers, as the search in order does.
        const QString alias = ts::AsciiUpperCase(field.FieldAlias());
        if (!byAlias_.contains(alias))
            byAlias_.insert(alias, &field);
        const QString name = ts::AsciiUpperCase(field.FieldName());
        if (field.GroupFunction() == agfNone && !byName_.contains(name))
            byName_.insert(name, &field);
    }
}

const TatSqlField* TSentenceLookup::Field(const QString& text) const {
    const QString key = ts::AsciiUpperCase(text);
    if (const TatSqlField* field = byAlias_.value(key))
        return field;
    return byName_.value(key);
}

TatLogicalOper TSentenceLookup::LogicalOper(const TatSQLConditions& conditions) {
    const auto it = opers_.constFind(&conditions);
    if (it != opers_.constEnd())
        return *it;
    const TatLogicalOper oper = conditions.LogicalOper();
    opers_.insert(&conditions, oper);
    return oper;
}
