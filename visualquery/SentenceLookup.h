#pragma once

#include "atMetaSQL.h"

#include <QHash>

// What the sentences of one tree rebuild look up again and again, found once: the data fields
// by alias and the connector of each condition list (whose operator asks every condition).
// Valid while the model is unchanged.
class TSentenceLookup {
public:
    explicit TSentenceLookup(const TatMetaSQL& model);

    const TatMetaSQL& Model() const { return model_; }
    // As TatSQLFields::FindField: the first field aliased `text`, else the first named `text`
    // without a group function; ignoring case.
    const TatSqlField* Field(const QString& text) const;
    TatLogicalOper LogicalOper(const TatSQLConditions& conditions);

private:
    const TatMetaSQL& model_;
    QHash<QString, const TatSqlField*> byAlias_;
    QHash<QString, const TatSqlField*> byName_;
    QHash<const TatSQLConditions*, TatLogicalOper> opers_;
};
