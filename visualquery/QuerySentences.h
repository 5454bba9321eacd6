#pragma once

#include "QueryTreeOptions.h"
#include "atMetaSqlDefs.h"

class TSentenceLookup;

// The sentence of each row of the query tree: mini-HTML with a link for each part the user
// can change.
class TQuerySentences {
public:
    // `lookup`, when given, answers for the model it was made from while that is unchanged.
    explicit TQuerySentences(const TQueryTreeOptions& options, TSentenceLookup* lookup = nullptr)
        : options_(options), lookup_(lookup) {}

    QString BuildSentence(const QString& caption, int stateIndex, bool withLinks,
                          const ts::TPersistent* obj) const;
    QString ConditionSentence(const TatSQLCondition& condition, bool withLinks) const;
    QString MakeLink(const QString& code, const QString& text, bool withLinks) const;
    // The display label of the data field that answers to `alias`, else the alias itself.
    QString FieldLabel(const TatMetaSQL* model, const QString& alias) const;

private:
    TQueryTreeOptions options_;
    TSentenceLookup* lookup_;
};

// A database name as the tree shows it: first letter upper case, the rest lower case, unless
// the options keep names as they are.
QString PrettyText(const QString& s, const TQueryTreeOptions& options);
